#!/usr/bin/python3
"""Checks that the board picture's lines fall on the game's points at many window sizes.

    /usr/bin/python3 assets/src/check_geometry.py [ASSETS]

For each window size it computes the game's layout, stretches game_board.png
over the board rectangle (as the game does) and measures where the lines
actually are: the centres of the six vertical ring sides along a row at 40 %
of the board's height and of the six horizontal sides along a column at 40 %
of its width. Each is compared with the x (or y) of the points the game puts
on that side. It prints the largest distance in pixels, and the same
distance predicted from the ring fractions alone. The layout rounds its
margin and spacing to whole pixels and halves ring sizes with integer
division, so up to about 2 pixels of difference come from the game's own
arithmetic; the exit status is 1 when a line is off by more than 2 pixels.
"""
import os
import sys

import numpy as np
from PIL import Image

import layout

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = [(300, 300), (640, 480), (800, 1200), (1104, 738), (1280, 720), (1366, 768),
         (1600, 900), (1920, 1080), (1920, 1200), (2560, 1440), (3440, 1440), (3840, 2160)]


def peaks(profile, expected, window):
    """Brightness-weighted centre of the line nearest each expected position (continuous coordinates)."""
    out = []
    for e in expected:
        lo, hi = max(int(e - window), 0), min(int(e + window) + 1, len(profile))
        seg = profile[lo:hi]
        wts = np.clip(seg - np.percentile(profile, 60), 0, None) ** 2
        idx = np.arange(lo, hi) + 0.5
        out.append(float((wts * idx).sum() / wts.sum()))
    return out


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'Assets')
    board = Image.open(os.path.join(assets, 'game_board.png')).convert('RGB')
    worst = 0.0
    print(f'{"window":>11} {"board rect":>22} {"W x H":>11} {"margin":>6} {"spacing":>7} '
          f'{"point":>5} {"line":>5} {"model err":>9} {"measured err":>12}')
    for cw, ch in SIZES:
        lay = layout.compute(cw, ch)
        bl, bt, br, bb = lay.board
        bw, bh = br - bl, bb - bt
        # points of each ring side, in board-bitmap pixels (continuous: the square's centre)
        xs = [lay.centers[(r, 8)][0] - bl for r in (1, 2, 3)] + [lay.centers[(r, 4)][0] - bl for r in (3, 2, 1)]
        ys = [lay.centers[(r, 2)][1] - bt for r in (1, 2, 3)] + [lay.centers[(r, 6)][1] - bt for r in (3, 2, 1)]
        fx = [(2 * r - 1) / 20 for r in (1, 2, 3)] + [1 - (2 * r - 1) / 20 for r in (3, 2, 1)]
        fy = [(2 * r - 1) / 15 for r in (1, 2, 3)] + [1 - (2 * r - 1) / 15 for r in (3, 2, 1)]
        model = max(max(abs(x - f * bw) for x, f in zip(xs, fx)), max(abs(y - f * bh) for y, f in zip(ys, fy)))

        img = board.resize((bw, bh), Image.LANCZOS)
        lum = np.asarray(img.convert('L'), dtype=np.float64)
        row = lum[int(bh * 0.4)]
        col = lum[:, int(bw * 0.4)]
        win = max(2.0, bh * 0.03)
        mx = peaks(row, [f * bw for f in fx], win)
        my = peaks(col, [f * bh for f in fy], win)
        measured = max(max(abs(a - b) for a, b in zip(mx, xs)), max(abs(a - b) for a, b in zip(my, ys)))
        worst = max(worst, measured)
        print(f'{cw:>5}x{ch:<5} {str(lay.board):>22} {bw:>5}x{bh:<5} {lay.board_margin:>6} '
              f'{lay.ring_spacing:>7} {lay.point_size:>5} {bh * 0.0084:>5.1f} {model:>9.2f} {measured:>12.2f}')
    print(f'largest distance between a line and its points: {worst:.2f} px')
    return 0 if worst <= 2.0 else 1


if __name__ == '__main__':
    sys.exit(main())
