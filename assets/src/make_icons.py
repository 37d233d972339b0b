#!/usr/bin/python3
"""Draws the programs' icons: assets/icons/quarn.ico and assets/icons/removix.ico.

    /usr/bin/python3 assets/src/make_icons.py [--out FOLDER] [--png FOLDER]

Needs python3-numpy and python3-pil (Debian). Each icon holds 16, 24, 32, 48,
64 and 256 pixel images, each drawn for its size (fewer rings and thicker
lines at the small sizes, lines on whole pixels) rather than scaled down.
The small images are stored as 32-bit bitmaps, the 256 pixel one as PNG,
which is what Windows expects. --png also writes each image as a PNG for
viewing.
"""
import argparse
import io
import os
import struct

import numpy as np

from gfx import (blur, canvas, coverage, downsample, grid, hexrgb, layer, over, sd_box,
                 sd_circle, sd_segment, to_image)

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 24, 32, 48, 64, 256)


def snap(v, n):
    """Put a line centre on a pixel centre at small sizes so that 1-pixel lines stay crisp."""
    return np.floor(v) + 0.5 if n <= 48 else v


def draw_icon(n, uninstall):
    ss = 4 if n >= 64 else 1               # small sizes are drawn on the pixel grid directly
    m = n * ss
    x, y = grid(m, m)
    c = canvas(m, m)
    f = m / 256.0                          # drawing unit: 1/256 of the icon

    # tile: rounded square, night-blue gradient, bright rim
    pad = max(0.5 * ss, 6 * f) if n > 16 else 0.0
    tile = sd_box(x, y, m / 2, m / 2, m / 2 - pad, m / 2 - pad, 44 * f)
    t = (y / m)[..., None]
    body = hexrgb('#34428a') * (1 - t) + hexrgb('#12163a') * t
    if n >= 48:
        sh = blur(coverage(sd_box(x, y, m / 2, m / 2 + 5 * f, m / 2 - pad, m / 2 - pad, 44 * f)), 5 * f)
        over(c, layer(sh, hexrgb('#000000'), 0.45))
    over(c, layer(coverage(tile, ss), body))
    rim_w = max(ss * 0.6, 5 * f)
    bt = np.clip(1 - y / m, 0, 1)[..., None]
    over(c, layer(coverage(np.abs(tile + rim_w) - rim_w * 0.5, ss),
                  hexrgb('#3cc8ff') * bt + hexrgb('#b46cff') * (1 - bt), 0.9))

    # the board: three nested squares and the four cross lines (two squares when small)
    rings = 3 if n >= 32 else 2
    lw = max(0.5 * ss, 4.5 * f) if n > 24 else 0.5 * ss    # half line width
    cx, cy = m / 2, m / 2
    outer = 92 * f if n > 24 else 98 * f
    step = 31 * f if rings == 3 else 44 * f
    d = np.full(x.shape, np.inf)
    corners = []
    for r in range(rings):
        hs = outer - r * step
        l, tp = snap(cx - hs, m), snap(cy - hs, m)
        rr, bb = snap(cx + hs, m), snap(cy + hs, m)
        d = np.minimum(d, np.abs(sd_box(x, y, (l + rr) / 2, (tp + bb) / 2, (rr - l) / 2, (bb - tp) / 2)) - lw)
        corners.append((l, tp, rr, bb))
    ol, ot, orr, ob = corners[0]
    il, it, irr, ib = corners[-1]
    mx, my = snap(cx, m), snap(cy, m)
    for seg in ((mx, ot, mx, it), (mx, ib, mx, ob), (ol, my, il, my), (irr, my, orr, my)):
        d = np.minimum(d, sd_segment(x, y, *seg, lw))
    line_cov = coverage(d, ss)
    if n >= 48:
        over(c, layer(blur(line_cov, 4 * f), hexrgb('#3cc8ff'), 0.8))
    over(c, layer(line_cov, hexrgb('#d8fbff')))

    # pieces on a few points
    pr = 18 * f if n >= 48 else {16: 2.7, 24: 3.3, 32: 3.6}[n]
    pieces = [((ol, ot), True), ((mx, ot), True), ((orr, ob), False), ((il, my), False)]
    if n <= 24:
        pieces = [((ol, ot), True), ((orr, ob), False)]
    if uninstall:
        pieces = [p for p in pieces if p[0] != (orr, ob)]
    for (px, py), white in pieces:
        dd = sd_circle(x, y, px, py, pr)
        if n >= 48:
            over(c, layer(blur(coverage(sd_circle(x, y, px + 2 * f, py + 4 * f, pr), ss), 4 * f),
                          hexrgb('#000000'), 0.5))
        col = hexrgb('#f7f3ea') if white else hexrgb('#16161e')
        over(c, layer(coverage(dd, ss), col))
        rim = hexrgb('#8d8778') if white else hexrgb('#a6aec8')
        if n >= 48:
            over(c, layer(coverage(np.abs(dd + 0.5 * ss) - 3 * f, ss), rim, 0.9))
        else:   # a one-pixel edge that separates the piece from the lines
            over(c, layer(coverage(np.abs(dd + 0.5) - 0.5), rim, 0.55 if white else 0.8))
        if n >= 48:
            spec = blur(coverage(sd_circle(x, y, px - pr * 0.3, py - pr * 0.35, pr * 0.3), ss), pr * 0.15)
            over(c, layer(spec * coverage(dd, ss), hexrgb('#ffffff'), 0.7 if white else 0.4))

    if uninstall:
        # badge: a red disc with a white bar at the lower right ("remove")
        br = max(4.0 * ss, 54 * f) if n > 16 else 4.5 * ss
        bx, by = m - br - (2 * f if n > 16 else 0), m - br - (2 * f if n > 16 else 0)
        if n >= 48:
            over(c, layer(blur(coverage(sd_circle(x, y, bx, by + 4 * f, br), ss), 5 * f),
                          hexrgb('#000000'), 0.5))
        bd = sd_circle(x, y, bx, by, br)
        over(c, layer(coverage(bd - max(0.6 * ss, 6 * f), ss), hexrgb('#ffffff')))
        tt = np.clip((y - (by - br)) / (2 * br), 0, 1)[..., None]
        over(c, layer(coverage(bd, ss), hexrgb('#f0524a') * (1 - tt) + hexrgb('#b4161e') * tt))
        bar_h = max(0.5 * ss, 9 * f) if n > 16 else 0.5 * ss
        by_s = snap(by, m) if n <= 48 else by
        bar = sd_box(x, y, bx, by_s, br * 0.58, bar_h, bar_h * 0.5 if n > 24 else 0)
        over(c, layer(coverage(bar, ss), hexrgb('#ffffff')))

    if ss > 1:
        c = downsample(c, ss)
    return to_image(c)


def dib(img):
    """A 32-bit icon bitmap: header with doubled height, bottom-up BGRA rows, AND mask."""
    w, h = img.size
    px = np.asarray(img.convert('RGBA'), dtype=np.uint8)
    bgra = px[::-1, :, [2, 1, 0, 3]].tobytes()
    row = ((w + 31) // 32) * 4
    mask = bytearray()
    for yy in range(h - 1, -1, -1):
        bits = 0
        line = bytearray(row)
        for xx in range(w):
            if px[yy, xx, 3] == 0:
                line[xx // 8] |= 0x80 >> (xx % 8)
        mask += line
    header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, len(bgra) + len(mask), 0, 0, 0, 0)
    return header + bgra + bytes(mask)


def write_ico(path, images):
    blobs = []
    for img in images:
        if img.width >= 256:
            b = io.BytesIO()
            img.save(b, 'PNG', optimize=True)
            blobs.append(b.getvalue())
        else:
            blobs.append(dib(img))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for img, blob in zip(images, blobs):
        dim = img.width if img.width < 256 else 0
        out += struct.pack('<BBBBHHII', dim, dim, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, 'wb') as f:
        f.write(out + b''.join(blobs))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=os.path.join(HERE, '..', 'icons'))
    ap.add_argument('--png', help='also write each image as PNG into this folder')
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, uninstall in (('quarn', False), ('removix', True)):
        images = [draw_icon(n, uninstall) for n in SIZES]
        path = os.path.join(args.out, name + '.ico')
        write_ico(path, images)
        print(f'{name}.ico: {os.path.getsize(path)} bytes')
        if args.png:
            os.makedirs(args.png, exist_ok=True)
            for img in images:
                img.save(os.path.join(args.png, f'{name}_{img.width}.png'))


if __name__ == '__main__':
    main()
