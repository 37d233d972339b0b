#!/usr/bin/python3
"""Prints, for a Quarn window of the given client size, the window-client
coordinates the end-to-end test aims at, as shell assignments:

    P_<ring>_<pos>="x y"   the centre of a board point
    S_<k>="x y"            the centre of hand slot k
    B_<i>="x y"            the centre of bottom-bar button i
    BESIDE="x y"           a place in the board area away from everything

It uses assets/src/layout.py, the Python copy of the game's layout."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'src'))
import layout  # noqa: E402

cw, ch = int(sys.argv[1]), int(sys.argv[2])
lay = layout.compute(cw, ch)
ox, oy = lay.drawbox[0], lay.drawbox[1]
for (r, p), (x, y) in sorted(lay.centers.items()):
    print(f'P_{r}_{p}="{ox + x} {oy + y}"')
for k in range(1, 11):
    l, t, rr, b = lay.slot_rect(k)
    print(f'S_{k}="{ox + (l + rr) // 2} {oy + (t + b) // 2}"')
bx, by = lay.buttonbox[0], lay.buttonbox[1]
for i, (l, t, rr, b) in enumerate(lay.buttons):
    print(f'B_{i}="{bx + (l + rr) // 2} {by + (t + b) // 2}"')
print(f'BESIDE="{ox + lay.board[2] - 3} {oy + lay.board[1] + 3}"')
print(f'DRAWBOX="{ox} {oy} {lay.drawbox[2]} {lay.drawbox[3]}"')
