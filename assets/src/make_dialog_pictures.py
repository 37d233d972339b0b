#!/usr/bin/python3
"""Draws the pictures built into the game's dialogs: assets/dialogs/.

    /usr/bin/python3 assets/src/make_dialog_pictures.py [--out FOLDER] [NAME ...]

- dialog_backdrop.jpg (1620 x 1080): the backdrop every dialog shows inside
  its dark-red frame; dark wine and violet glows with a few soft lights, dark
  enough for white text at every place the dialogs put some.
- emblem.png (512 x 512): the game's emblem (the program icon's tile drawn
  at 512 pixels).
- glyph_*.png (128 x 128): the dialogs' symbols (settings gear, warning sign,
  folder, reset arrow, save, and the buttons' close cross and play-again
  arrows) for systems without an icon font; white, or yellow for the warning.

Needs python3-numpy and python3-pil (Debian).
"""
import math
import os

import numpy as np

from gfx import (run_pictures, add_light, blur, canvas, coverage, downsample, grid, hexrgb, layer, over, sd_arc, sd_box,
                 sd_circle, sd_convex, sd_segment, to_image)
from make_icons import draw_icon

HERE = os.path.dirname(os.path.abspath(__file__))


def make_backdrop():
    w, h = 1620, 1080
    x, y = grid(w, h)
    u, v = x / w, y / h
    c = canvas(w, h, hexrgb('#12051a'))
    glows = [  # centre x, centre y, radius x, radius y, colour, strength
        (0.22, 0.18, 0.55, 0.60, hexrgb('#4a0f3a'), 0.95),
        (0.85, 0.85, 0.50, 0.55, hexrgb('#3a1566'), 0.90),
        (0.95, 0.10, 0.35, 0.40, hexrgb('#5a1230'), 0.55),
        (0.05, 0.95, 0.35, 0.35, hexrgb('#28104f'), 0.60),
        (0.55, 0.50, 0.45, 0.40, hexrgb('#2a0d3e'), 0.50),
    ]
    for gx, gy, rx, ry, col, s in glows:
        t = np.exp(-(((u - gx) / rx) ** 2 + ((v - gy) / ry) ** 2) * 1.6)
        add_light(c, t, col, s)
    # a soft light beam falling from the upper right
    for off, width, amount in ((0.0, 0.06, 0.09), (0.13, 0.03, 0.06)):
        dist = ((u * w + (v * h) * 0.6) / w - (0.78 + off))
        beam = np.exp(-(dist / width) ** 2) * np.clip(1.1 - v, 0, 1)
        add_light(c, beam, hexrgb('#c05ad8'), amount)
    rng = np.random.default_rng(11)
    for _ in range(26):
        bx, by = rng.random() * w, rng.random() * h
        br = h * (0.006 + rng.random() * 0.026)
        col = [hexrgb('#ff6fa8'), hexrgb('#c07cff'), hexrgb('#ff9a6a')][rng.integers(0, 3)]
        disc = blur(coverage(sd_circle(x, y, bx, by, br)), br * 0.3)
        add_light(c, disc, col, 0.04 + rng.random() * 0.07)
    vig = np.clip(np.hypot((u - 0.5) / 0.8, (v - 0.5) / 0.7), 0, 1) ** 2.0
    c[..., :3] *= (1 - 0.5 * vig)[..., None]
    return to_image(c, opaque=True, dither_seed=5)


def make_emblem():
    return draw_icon(512, False)


# ---------------------------------------------------------------- glyphs

G = 128          # glyph picture size
SS = 4           # supersampling


def glyph_canvas():
    m = G * SS
    x, y = grid(m, m)
    return x / SS, y / SS   # drawing in 128-unit coordinates


def finish(d, colour):
    c = canvas(G * SS, G * SS)
    over(c, layer(coverage(d * SS, SS), colour))
    return to_image(downsample(c, SS))


def glyph_gear():
    x, y = glyph_canvas()
    cx = cy = 64
    ang = np.arctan2(y - cy, x - cx)
    r = np.hypot(x - cx, y - cy)
    teeth = 8
    # rounded teeth: a radius that rises smoothly over each tooth
    phase = np.cos(ang * teeth)
    rim = 44 + 10 * np.clip(phase * 2.2, -1, 1)
    body = r - rim
    hole = 18 - r
    ring = np.maximum(body, hole)
    return finish(ring, hexrgb('#ffffff'))


def glyph_warning():
    x, y = glyph_canvas()
    tri = sd_convex(x, y, [(64, 10), (122, 114), (6, 114)]) - 4
    bar = sd_segment(x, y, 64, 46, 64, 78, 6.5)
    dot = sd_circle(x, y, 64, 96, 7.5)
    d = np.maximum(tri, -np.minimum(bar, dot))
    return finish(d, hexrgb('#ffd21f'))


def glyph_folder():
    x, y = glyph_canvas()
    back = sd_box(x, y, 64, 70, 54, 38, 7)
    tab = sd_box(x, y, 36, 32, 24, 10, 5)
    outline = np.abs(np.minimum(back, tab)) - 4
    # the open front leaf
    leaf = sd_convex(x, y, [(22, 58), (120, 58), (108, 108), (10, 108)]) - 2
    inner = np.maximum(leaf, -(np.abs(leaf + 6) - 0.0))
    d = np.minimum(np.maximum(outline, -(leaf - 4)), np.abs(leaf) - 4)
    return finish(np.minimum(d, inner * 0 + d), hexrgb('#ffffff'))


def glyph_reset():
    """A circular arrow turning back (undo to the default)."""
    x, y = glyph_canvas()
    arc = sd_arc(x, y, 64, 66, 40, math.radians(-60), math.radians(200), 5.5)
    # arrow head at the arc's start (upper right), pointing along the turn
    a = math.radians(-60)
    ex, ey = 64 + 40 * math.cos(a), 66 + 40 * math.sin(a)
    head = sd_convex(x, y, [(ex - 22, ey - 10), (ex + 16, ey - 14), (ex + 2, ey + 22)]) - 1.5
    return finish(np.minimum(arc, head), hexrgb('#ffffff'))


def glyph_save():
    x, y = glyph_canvas()
    body = sd_box(x, y, 64, 64, 50, 50, 8)
    frame = np.abs(body + 5) - 5
    label = np.abs(sd_box(x, y, 64, 36, 26, 18, 3)) - 4
    slot = sd_box(x, y, 74, 36, 5, 9, 1)
    window = np.abs(sd_box(x, y, 64, 92, 32, 18, 3)) - 4
    d = np.minimum(np.minimum(frame, label), np.minimum(slot, window))
    return finish(d, hexrgb('#ffffff'))


def glyph_close():
    x, y = glyph_canvas()
    d = np.minimum(sd_segment(x, y, 30, 30, 98, 98, 7), sd_segment(x, y, 98, 30, 30, 98, 7))
    return finish(d, hexrgb('#ffffff'))


def glyph_retry():
    """Two arrows chasing each other round a circle (play again)."""
    x, y = glyph_canvas()
    d = np.full(x.shape, np.inf)
    for start in (math.radians(200), math.radians(20)):
        end = start + math.radians(125)
        arc = sd_arc(x, y, 64, 64, 42, start, end, 5.5)
        ex, ey = 64 + 42 * math.cos(end), 64 + 42 * math.sin(end)
        tx, ty = -math.sin(end), math.cos(end)        # direction of travel (clockwise on screen)
        nx, ny = math.cos(end), math.sin(end)         # outward
        tip = (ex + tx * 20, ey + ty * 20)
        head = sd_convex(x, y, [tip, (ex + nx * 15, ey + ny * 15), (ex - nx * 15, ey - ny * 15)]) - 1
        d = np.minimum(d, np.minimum(arc, head))
    return finish(d, hexrgb('#ffffff'))


PICTURES = {
    'dialog_backdrop.jpg': make_backdrop,
    'emblem.png': make_emblem,
    'glyph_settings.png': glyph_gear,
    'glyph_warning.png': glyph_warning,
    'glyph_folder.png': glyph_folder,
    'glyph_reset.png': glyph_reset,
    'glyph_save.png': glyph_save,
    'glyph_close.png': glyph_close,
    'glyph_retry.png': glyph_retry,
}


def save_picture(img, path, name):
    if name.endswith('.jpg'):
        img.save(path, 'JPEG', quality=88, optimize=True, progressive=False)
    else:
        img.save(path, 'PNG', optimize=True)


def main():
    run_pictures(PICTURES, os.path.join(HERE, '..', 'dialogs'), save_picture)


if __name__ == '__main__':
    main()
