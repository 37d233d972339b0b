#!/usr/bin/python3
"""Draws the uninstaller wizard's pictures: assets/removix/.

    /usr/bin/python3 assets/src/make_removix_pictures.py [--out FOLDER] [NAME ...]

- side_artwork.png (200 x 400): the abstract artwork down the left of the
  wizard, deep violet at the top running into pink at the bottom, with soft
  glows, two translucent silk ribbons, a bundle of fine flowing lines and a
  few bokeh lights. The wizard stretches it to 200 x ~396.
- titlebar_strip.png (200 x 50): the top of the same composition, shown
  200 x 40 in the title bar right above the side picture. Both are cut from
  one canvas laid out in the sizes they are shown at (a 40 high strip over a
  396 high column), so that the two join without a seam on screen; each is
  then sampled at its own file size.
- installer_icon.png (75 x 75, RGBA): a monitor with a disc in front of it,
  the welcome page's installer icon (shown 50 x 50).

Needs python3-numpy and python3-pil (Debian).
"""
import math
import os

import numpy as np

from gfx import (run_pictures, add_light, blur, canvas, coverage, downsample, grid, hexrgb, layer, over, sd_box,
                 sd_circle, sd_convex, sd_segment, to_image)

HERE = os.path.dirname(os.path.abspath(__file__))

# The artwork's canvas in the units it is shown in: 200 wide, a 40 high title
# strip over the 396 high side column.
ART_W = 200
STRIP_SHOWN = 40
SIDE_SHOWN = 396
SS = 4           # supersampling of the artwork and the icon


# ---------------------------------------------------------------- artwork

def artwork(x, y):
    """The composition at shown coordinates x (0..200), y (0..436); premultiplied RGBA canvas."""
    h_total = STRIP_SHOWN + SIDE_SHOWN
    u, v = x / ART_W, y / h_total
    c = np.zeros(x.shape + (4,))
    # base: violet at the top, through magenta, into pink at the bottom, tilted a little
    t = np.clip(v * 0.85 + u * 0.15, 0, 1)
    stops = [(0.00, hexrgb('#1b0a3d')), (0.30, hexrgb('#3b1478')), (0.62, hexrgb('#8a1f9a')),
             (0.85, hexrgb('#d8358f')), (1.00, hexrgb('#ff6a9e'))]
    base = np.zeros(x.shape + (3,))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        k = np.clip((t - t0) / (t1 - t0), 0, 1)[..., None]
        inside = ((t >= t0) & (t <= t1))[..., None]
        base = np.where(inside, c0 * (1 - k) + c1 * k, base)
    c[..., :3] = base
    c[..., 3] = 1.0

    # large soft glows
    glows = [  # centre x, centre y (shown px), radius x, radius y, colour, strength
        (30, 60, 150, 120, hexrgb('#5a2bd0'), 0.55),
        (190, 170, 130, 150, hexrgb('#b02ac0'), 0.45),
        (20, 330, 140, 130, hexrgb('#ff4f8a'), 0.40),
        (170, 420, 150, 110, hexrgb('#ffb08a'), 0.35),
        (110, 250, 90, 90, hexrgb('#e04fd8'), 0.25),
    ]
    for gx, gy, rx, ry, col, s in glows:
        g = np.exp(-(((x - gx) / rx) ** 2 + ((y - gy) / ry) ** 2) * 2.0)
        add_light(c, g, col, s)

    # two broad silk ribbons flowing down the column
    ribbons = [  # centre x, amplitude, wave number, phase, half width, colour, alpha
        (70, 38, 2 * math.pi / 380, 0.4, 34, hexrgb('#c86cff'), 0.22),
        (135, 30, 2 * math.pi / 300, 2.3, 26, hexrgb('#ff7ac0'), 0.20),
    ]
    for x0, amp, k, ph, hw, col, alpha in ribbons:
        cx = x0 + amp * np.sin(k * y + ph)
        slope = amp * k * np.cos(k * y + ph)
        width = hw * (0.65 + 0.35 * np.sin(k * 1.7 * y + ph * 2.0))
        d = (x - cx) / np.sqrt(1 + slope ** 2)
        band = coverage(np.abs(d) - width, SS * 0.5 + 1.5)
        shade = np.clip(0.5 + d / (2 * width), 0, 1)       # brighter towards one edge
        over(c, layer(band * (0.55 + 0.45 * shade), col, alpha))
        edge = np.exp(-((d - width) / 1.2) ** 2)
        add_light(c, edge, hexrgb('#ffd6f4'), 0.22)

    # a bundle of fine flowing lines
    n = 18
    for i in range(n):
        f = i / (n - 1)
        x0 = 40 + f * 120
        amp = 26 + 10 * math.sin(f * 3.0)
        k = 2 * math.pi / (330 + 40 * f)
        ph = 1.1 + f * 1.3
        cx = x0 + amp * np.sin(k * y + ph) + 14 * np.sin(2 * math.pi * y / 150 + f * 4)
        slope = amp * k * np.cos(k * y + ph) + 14 * 2 * math.pi / 150 * np.cos(2 * math.pi * y / 150 + f * 4)
        d = np.abs(x - cx) / np.sqrt(1 + slope ** 2)
        line = coverage(d - 0.35, 0.9)
        fade = 0.35 + 0.65 * np.sin(np.clip(v, 0, 1) * math.pi) ** 1.5
        add_light(c, line * fade, hexrgb('#ffc2ec'), 0.16 + 0.10 * (1 - abs(2 * f - 1)))

    # bokeh lights and a few rings
    rng = np.random.default_rng(7)
    for _ in range(22):
        bx, by = rng.random() * ART_W, rng.random() * (STRIP_SHOWN + SIDE_SHOWN)
        br = 2 + rng.random() ** 2 * 16
        col = [hexrgb('#ffd1f0'), hexrgb('#c9a6ff'), hexrgb('#ffb3c8')][rng.integers(0, 3)]
        disc = coverage(sd_circle(x, y, bx, by, br), 1.2 + br * 0.25)
        rim = np.exp(-((np.hypot(x - bx, y - by) - br) / 0.8) ** 2)
        add_light(c, disc, col, 0.05 + rng.random() * 0.08)
        add_light(c, rim, col, 0.05)
    for rx, ry, rr, amt in ((160, 95, 46, 0.18), (160, 95, 30, 0.10), (38, 372, 38, 0.14)):
        ring = np.exp(-((np.hypot(x - rx, y - ry) - rr) / 0.7) ** 2)
        add_light(c, ring, hexrgb('#ffe0f6'), amt)

    # small sparkles
    for sx, sy, s in ((150, 22, 5.0), (48, 140, 4.0), (172, 300, 6.0), (92, 402, 4.5), (28, 236, 3.0)):
        r = np.hypot(x - sx, y - sy)
        cross = (np.exp(-(np.abs(x - sx) / 0.6) ** 2 - (np.abs(y - sy) / s) ** 2) +
                 np.exp(-(np.abs(y - sy) / 0.6) ** 2 - (np.abs(x - sx) / s) ** 2))
        add_light(c, np.clip(cross + np.exp(-(r / 1.6) ** 2), 0, 1), hexrgb('#ffffff'), 0.6)

    # gentle vignette on the right edge, where the pages begin, and at the bottom
    shade = 1 - 0.18 * np.clip((u - 0.82) / 0.18, 0, 1) ** 2 - 0.12 * np.clip((v - 0.9) / 0.1, 0, 1) ** 2
    c[..., :3] *= shade[..., None]
    return c


def render_artwork_part(file_w, file_h, shown_top, shown_h):
    """Samples rows shown_top .. shown_top + shown_h of the artwork into a file_w x file_h picture."""
    x, y = grid(file_w * SS, file_h * SS)
    xs = x / SS * (ART_W / file_w)
    ys = shown_top + y / SS * (shown_h / file_h)
    c = downsample(artwork(xs, ys), SS)
    return to_image(c, opaque=True, dither_seed=file_h)


def make_side_artwork():
    return render_artwork_part(200, 400, STRIP_SHOWN, SIDE_SHOWN)


def make_titlebar_strip():
    return render_artwork_part(200, 50, 0, STRIP_SHOWN)


# ---------------------------------------------------------------- installer icon

def make_installer_icon():
    n = 75
    m = n * SS
    x, y = grid(m, m)
    x, y = x / SS, y / SS                  # drawing in icon pixels
    c = canvas(m, m)

    # soft shadow under the whole icon
    sh = np.minimum(sd_box(x, y, 33, 34, 29, 22, 5), sd_circle(x, y, 53, 55, 18))
    over(c, layer(blur(coverage(sh + 0.5, 1.0), 2.2 * SS) * 0.9, hexrgb('#000000'), 0.35))

    # stand and foot
    neck = sd_convex(x, y, [(27, 54), (39, 54), (41, 64), (25, 64)])
    over(c, layer(coverage(neck, 1.0 / SS * 2), hexrgb('#8e8aa0')))
    foot = sd_box(x, y, 33, 65.5, 15, 2.6, 2.2)
    tg = np.clip((y - 63) / 5, 0, 1)[..., None]
    over(c, layer(coverage(foot, 0.5), hexrgb('#c9c5d8') * (1 - tg) + hexrgb('#77738a') * tg))

    # monitor: dark bezel, screen with the artwork's colours, a little reflection
    bezel = sd_box(x, y, 33, 31, 29, 23, 4.5)
    tb = np.clip((y - 8) / 46, 0, 1)[..., None]
    over(c, layer(coverage(bezel, 0.5), hexrgb('#4a4563') * (1 - tb) + hexrgb('#272338') * tb))
    over(c, layer(coverage(np.abs(bezel + 0.6) - 0.6, 0.5), hexrgb('#a49cc8'), 0.8))
    screen = sd_box(x, y, 33, 30, 25.5, 19.5, 2.0)
    ts = np.clip(((y - 10) / 40) * 0.8 + ((x - 8) / 50) * 0.2, 0, 1)[..., None]
    scr = hexrgb('#3b1478') * (1 - ts) + hexrgb('#d8358f') * ts
    over(c, layer(coverage(screen, 0.5), scr))
    glow = np.exp(-(((x - 20) / 16) ** 2 + ((y - 18) / 12) ** 2))
    add_light(c, glow * coverage(screen, 0.5), hexrgb('#8c6cff'), 0.35)
    # a download arrow on the screen
    arrow = np.minimum(sd_segment(x, y, 25, 16, 25, 32, 2.4),
                       sd_convex(x, y, [(17, 29), (33, 29), (25, 38)]) - 0.4)
    over(c, layer(coverage(arrow, 0.5) * coverage(screen, 0.5), hexrgb('#ffffff'), 0.92))
    tray = sd_box(x, y, 25, 41.5, 9, 1.3, 1.2)
    over(c, layer(coverage(tray, 0.5), hexrgb('#ffffff'), 0.85))
    refl = sd_convex(x, y, [(8, 11), (30, 11), (8, 33)])
    over(c, layer(coverage(refl, 0.5) * coverage(screen, 0.5), hexrgb('#ffffff'), 0.08))

    # the disc in front of the lower right corner
    cx, cy, r = 53.0, 53.0, 18.5
    disc = sd_circle(x, y, cx, cy, r)
    hole_r = 3.2
    ang = np.arctan2(y - cy, x - cx)
    rad = np.hypot(x - cx, y - cy)
    # silver body with a rainbow sheen that turns round the disc
    silver = hexrgb('#dcdbe6') * (1 - 0.12 * ((y - cy) / r))[..., None]
    hue = (ang / (2 * math.pi) + 0.5) * 2.0
    rainbow = np.stack([0.5 + 0.5 * np.cos(2 * math.pi * (hue + k)) for k in (0.0, 1 / 3, 2 / 3)], axis=-1)
    sheen = (0.5 + 0.5 * np.cos(2 * ang - 0.6)) ** 3 * np.clip((rad - 6) / 6, 0, 1)
    body = silver * (1 - 0.45 * sheen[..., None]) + (0.65 * rainbow + 0.35 * hexrgb('#f4c6ff')) * 0.6 * sheen[..., None]
    body = np.clip(body + 0.12 * sheen[..., None], 0, 1)
    disc_cov = coverage(disc, 0.5) * (1 - coverage(sd_circle(x, y, cx, cy, hole_r), 0.5))
    over(c, layer(disc_cov, body))
    # data ring edges and the clear hub
    hub = coverage(sd_circle(x, y, cx, cy, 7.0), 0.5) * (1 - coverage(sd_circle(x, y, cx, cy, hole_r), 0.5))
    over(c, layer(hub, hexrgb('#f6f5fb'), 0.85))
    for rr, col, a in ((7.0, '#9a96ad', 0.8), (r - 0.6, '#8d88a4', 0.9), (hole_r + 0.4, '#8d88a4', 0.8)):
        over(c, layer(coverage(np.abs(rad - rr) - 0.35, 0.5) * disc_cov, hexrgb(col), a))
    # a glint across the disc
    glint = np.exp(-(((x - cx) * 0.7 + (y - cy) * 0.7 + 2) / 2.5) ** 2) * np.clip((rad - 8) / 3, 0, 1)
    add_light(c, glint * disc_cov, hexrgb('#ffffff'), 0.35)

    c = downsample(c, SS)
    return to_image(c)


PICTURES = {
    'side_artwork.png': make_side_artwork,
    'titlebar_strip.png': make_titlebar_strip,
    'installer_icon.png': make_installer_icon,
}


def main():
    run_pictures(PICTURES, os.path.join(HERE, '..', 'removix'))


if __name__ == '__main__':
    main()
