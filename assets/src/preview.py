#!/usr/bin/python3
"""Composes a preview of the game window from the pictures in a textures folder.

    /usr/bin/python3 assets/src/preview.py OUT.png [WIDTH HEIGHT] [ASSETS]

Everything is placed with the game's own layout (layout.py): the backdrop
centre-filled, the hand panel with nine pieces in its slots, the board with
pieces, empty points, one hovered point and green highlights, the held
piece trailing the pointer, and the opened bottom bar with one button
hovered. The board and hand bitmaps are built the way the game builds
them (key colour, stretched picture, key colour made transparent), so
fringes from partly transparent edges would show up here.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

import layout

HERE = os.path.dirname(os.path.abspath(__file__))


def stretch(img, w, h):
    return img.convert('RGBa').resize((max(w, 1), max(h, 1)), Image.LANCZOS).convert('RGBA')


def center_fill(img, w, h):
    s = max(w / img.width, h / img.height)
    sw, sh = round(img.width * s), round(img.height * s)
    big = img.resize((sw, sh), Image.LANCZOS)
    return big.crop(((sw - w) // 2, (sh - h) // 2, (sw - w) // 2 + w, (sh - h) // 2 + h))


def keyed(size, key, draw):
    """A bitmap filled with a key colour, drawn on, then keyed out like the game does."""
    bmp = Image.new('RGBA', size, key + (255,))
    draw(bmp)
    px = bmp.load()
    for yy in range(bmp.height):
        for xx in range(bmp.width):
            if px[xx, yy][:3] == key:
                px[xx, yy] = (0, 0, 0, 0)
    return bmp


def ellipse(img, rect, rgb, alpha):
    ov = Image.new('RGBA', img.size, (0, 0, 0, 0))
    f = 4
    big = Image.new('L', ((rect[2] - rect[0]) * f, (rect[3] - rect[1]) * f), 0)
    ImageDraw.Draw(big).ellipse((0, 0, big.width - 1, big.height - 1), fill=alpha)
    m = big.resize((rect[2] - rect[0], rect[3] - rect[1]), Image.LANCZOS)
    ov.paste(Image.new('RGBA', m.size, rgb + (255,)), rect[:2], m)
    img.alpha_composite(ov)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else 'preview.png'
    cw, ch = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (1104, 738)
    assets = sys.argv[4] if len(sys.argv) > 4 else os.path.join(HERE, '..', 'Assets')
    P = {n: Image.open(os.path.join(assets, n)).convert('RGBA') for n in os.listdir(assets)
         if n.endswith('.png')}
    lay = layout.compute(cw, ch)

    win = center_fill(P['background.png'].convert('RGB'), cw, ch).convert('RGBA')
    # title bar: the backdrop darkened by a black picture at alpha 200
    win.alpha_composite(Image.new('RGBA', (cw, 31), (0, 0, 0, 200)), (0, 0))
    d = ImageDraw.Draw(win)
    try:
        font = ImageFont.truetype('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', 13)
    except OSError:
        font = ImageFont.load_default()
    d.text((10, 8), 'Velora', fill='white', font=font)
    for i, glyph in enumerate(('x', '_', '[]')):
        d.text((cw - 57 * (i + 1) + 22, 8), glyph, fill='white', font=font)

    ox, oy = lay.drawbox[0], lay.drawbox[1]
    hand = lay.hand

    def draw_hand(bmp):
        bmp.alpha_composite(stretch(P['game_menu.png'], bmp.width, bmp.height))
        for k in range(1, 10):
            l, t, r, b = lay.slot_rect(k)
            bmp.alpha_composite(stretch(P['block_white.png'], r - l, b - t), (l, t))

    hb = keyed((hand[2] - hand[0], hand[3] - hand[1]), (128, 0, 0), draw_hand)
    win.alpha_composite(hb, (ox + hand[0], oy + hand[1]))

    bl, bt, br, bb = lay.board
    white = {(1, 1), (1, 2), (2, 4), (3, 6), (3, 7)}
    black = {(1, 5), (2, 2), (2, 8), (3, 3)}
    hover = (2, 6)
    highlights = {(1, 3), (1, 8), (3, 1)}

    def draw_board(bmp):
        bmp.alpha_composite(stretch(P['game_board.png'], bmp.width, bmp.height))
        for r in (1, 2, 3):
            for p in range(1, 9):
                q = lay.point_rect(r, p)
                q = (q[0] - bl, q[1] - bt, q[2] - bl, q[3] - bt)
                s = q[2] - q[0]
                if (r, p) in white or (r, p) in black:
                    name = 'block_white.png' if (r, p) in white else 'block_black.png'
                else:
                    name = 'holo_sphere_active.png' if (r, p) == hover else 'holo_sphere.png'
                bmp.alpha_composite(stretch(P[name], s, s), q[:2])
                if (r, p) in highlights:
                    ellipse(bmp, q, (124, 252, 0), 125)

    bbmp = keyed((br - bl, bb - bt), (125, 173, 228), draw_board)
    win.alpha_composite(bbmp, (ox + bl, oy + bt))

    # a held black piece trailing the pointer
    px, py = lay.centers[(2, 6)]
    s = lay.point_size // 2
    win.alpha_composite(stretch(P['block_black.png'], 2 * s, 2 * s), (ox + px - s + 40, oy + py - s + 10))

    # bottom bar, opened, pointer over the settings button
    bx, by = lay.buttonbox[0], lay.buttonbox[1]
    names = ['button_more.png', 'button_reload.png', 'button_settings.png', 'button_about.png']
    for i, rect in enumerate(lay.buttons):
        w, h = rect[2] - rect[0], rect[3] - rect[1]
        win.alpha_composite(stretch(P[names[i]], w, h), (bx + rect[0], by + rect[1]))
        if i == 0:
            win.alpha_composite(stretch(P['button_less.png'], w, h), (bx + rect[0], by + rect[1]))
        if i == 2:
            win.alpha_composite(Image.new('RGBA', (w, h), (255, 215, 0, 75)), (bx + rect[0], by + rect[1]))
    win.convert('RGB').save(out)
    print(f'{out}: {cw}x{ch}, board {lay.board}, point size {lay.point_size}, '
          f'slot size {lay.slot_size}, buttons {lay.buttons[0][2] - lay.buttons[0][0]}')


if __name__ == '__main__':
    main()
