#!/usr/bin/python3
"""Makes "Quarn Icons", the small icon font the game carries for the systems
that lack the icon font its title bar and notifications name: the four
glyphs the game uses, at the same private-use code points, drawn here from
straight strokes.

    U+E10A  close            an X
    U+E70D  minimise         a chevron pointing down
    U+E1D9  full screen      four corners pointing outward
    U+E1D8  back to window   four corners pointing inward

Needs Debian's python3-fonttools: /usr/bin/python3 make_icon_font.py
Writes quarn_icons.ttf beside this script (committed, so that the build
needs no font tools)."""
import math
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UPM = 1000
ASCENT, DESCENT = 800, 200
CX, CY = 500, 300           # the middle of the font's cell
HALF = 300                  # half the icon's extent
T = 34                      # half the stroke width


def clockwise(points):
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    return points if area < 0 else list(reversed(points))


def segment(a, b, t=T):
    """A stroke from a to b with square ends reaching t beyond both points."""
    (ax, ay), (bx, by) = a, b
    length = math.hypot(bx - ax, by - ay)
    dx, dy = (bx - ax) / length, (by - ay) / length
    nx, ny = -dy, dx
    ax, ay, bx, by = ax - dx * t, ay - dy * t, bx + dx * t, by + dy * t
    return clockwise([(ax + nx * t, ay + ny * t), (bx + nx * t, by + ny * t),
                      (bx - nx * t, by - ny * t), (ax - nx * t, ay - ny * t)])


def glyph(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        pts = [(round(CX + x), round(CY + y)) for x, y in contour]
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def corners(outward):
    """Four L-shaped corners; outward ones sit at the icon's corners and point
    away from the middle, inward ones sit near the middle and point to it."""
    contours = []
    arm = 150
    for sx in (-1, 1):
        for sy in (-1, 1):
            if outward:
                cx, cy = sx * HALF, sy * HALF
                h = (cx - sx * arm, cy)
                v = (cx, cy - sy * arm)
            else:
                cx, cy = sx * 90, sy * 90
                h = (cx + sx * arm, cy)
                v = (cx, cy + sy * arm)
            contours.append(segment(h, (cx, cy)))
            contours.append(segment(v, (cx, cy)))
    return contours


r = HALF * 0.95
shapes = {
    0xE10A: [segment((-r, -r), (r, r)), segment((-r, r), (r, -r))],
    0xE70D: [segment((-HALF, 130), (0, -160)), segment((0, -160), (HALF, 130))],
    0xE1D9: corners(True),
    0xE1D8: corners(False),
}

names = [".notdef", "space"] + ["uni%04X" % cp for cp in shapes]
fb = FontBuilder(UPM, isTTF=True)
fb.setupGlyphOrder(names)
cmap = {32: "space"}
cmap.update({cp: "uni%04X" % cp for cp in shapes})
fb.setupCharacterMap(cmap)

empty = TTGlyphPen(None).glyph()
glyphs = {".notdef": empty, "space": empty}
glyphs.update({"uni%04X" % cp: glyph(c) for cp, c in shapes.items()})
fb.setupGlyf(glyphs)
fb.setupHorizontalMetrics({n: (UPM, 0) for n in names})
fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
fb.setupNameTable({"familyName": "Quarn Icons", "styleName": "Regular",
                   "uniqueFontIdentifier": "Kestrin Software: Quarn Icons",
                   "fullName": "Quarn Icons", "psName": "QuarnIcons-Regular",
                   "version": "Version 1.0", "copyright": "Copyright Kestrin Software"})
fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT,
            achVendID="KEST")
fb.setupPost()
fb.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "quarn_icons.ttf"))
