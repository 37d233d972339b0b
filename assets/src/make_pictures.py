#!/usr/bin/python3
"""Draws the game's twelve pictures into assets/Assets.

    /usr/bin/python3 assets/src/make_pictures.py [--out FOLDER] [NAME.png ...]

Without names every picture is drawn; the default folder is assets/Assets.

Needs python3-numpy and python3-pil (Debian). Everything is drawn from
distance fields and gradients here; no outside picture is used.
"""
import os

import numpy as np

from gfx import (run_pictures, add_light, blur, canvas, coverage, downsample, grid, hexrgb, layer, over,
                 paint, save_png, sd_arc, sd_box, sd_circle, sd_convex, sd_segment,
                 smoothstep, to_image)

HERE = os.path.dirname(os.path.abspath(__file__))

# Palette shared by every picture.
FIELD_IN = hexrgb('#2a3364')     # board field, centre
FIELD_OUT = hexrgb('#151a3a')    # board field, edges
LINE_CORE = hexrgb('#d8fbff')
LINE_GLOW = hexrgb('#3cc8ff')
RIM_LIGHT = hexrgb('#9aa6d8')
RIM_DARK = hexrgb('#0a0c1c')
ACCENT = hexrgb('#b46cff')       # violet, matches the dialogs' buttons

# ---------------------------------------------------------------- board geometry
# The game stretches game_board.png over its board rectangle (4 : 3). With H the
# rectangle's height, ring r lies (2r - 1) * H / 15 in from every edge, which is
# (2r - 1) / 20 of the width and (2r - 1) / 15 of the height.
BOARD_W, BOARD_H = 2400, 1800


def ring_fractions(r):
    return (2 * r - 1) / 20.0, (2 * r - 1) / 15.0


def board_lines_sdf(x, y, w, h, half):
    """Distance to the board's three rings and four cross lines, lines `half` px thick each side."""
    d = np.full(x.shape, np.inf)
    for r in (1, 2, 3):
        fx, fy = ring_fractions(r)
        hw, hh = w * (0.5 - fx), h * (0.5 - fy)
        d = np.minimum(d, np.abs(sd_box(x, y, w / 2, h / 2, hw, hh)) - half)
    fx1, fy1 = ring_fractions(1)
    fx3, fy3 = ring_fractions(3)
    cx, cy = w / 2, h / 2
    segs = [(cx, fy1 * h, cx, fy3 * h), (cx, (1 - fy1) * h, cx, (1 - fy3) * h),
            (fx1 * w, cy, fx3 * w, cy), ((1 - fx1) * w, cy, (1 - fx3) * w, cy)]
    for ax, ay, bx, by in segs:
        d = np.minimum(d, sd_segment(x, y, ax, ay, bx, by, half))
    return d


def field_gradient(x, y, w, h):
    """Radial gradient of the playing field, a touch lighter above the centre."""
    dx = (x - w * 0.5) / (w * 0.62)
    dy = (y - h * 0.45) / (h * 0.62)
    t = np.clip(np.hypot(dx, dy), 0, 1)[..., None]
    t = t * t * (3 - 2 * t)
    return FIELD_IN * (1 - t) + FIELD_OUT * t


def make_board():
    w, h = BOARD_W, BOARD_H
    x, y = grid(w, h)
    c = canvas(w, h)
    c[..., :3] = field_gradient(x, y, w, h)
    c[..., 3] = 1.0

    # A broad soft sheen from the top left, like light on glass.
    sheen = np.clip(1.0 - np.hypot((x - w * 0.2) / (w * 0.55), (y + h * 0.1) / (h * 0.65)), 0, 1) ** 2
    add_light(c, sheen, hexrgb('#3d4f8f'), 0.35)

    # Faint centre emblem inside the inner ring: a thin circle and a four-pointed star.
    cx, cy = w / 2, h / 2
    emb = coverage(np.abs(sd_circle(x, y, cx, cy, h * 0.105)) - 2.5)
    star = np.full(x.shape, -np.inf)
    for ang in (0.0, np.pi / 2, np.pi, 3 * np.pi / 2):
        tip = (cx + np.cos(ang) * h * 0.085, cy + np.sin(ang) * h * 0.085)
        s1 = (cx + np.cos(ang + np.pi / 2) * h * 0.018, cy + np.sin(ang + np.pi / 2) * h * 0.018)
        s2 = (cx + np.cos(ang - np.pi / 2) * h * 0.018, cy + np.sin(ang - np.pi / 2) * h * 0.018)
        tri = sd_convex(x, y, [(cx, cy), s1, tip, s2][::1])
        star = np.maximum(star, coverage(tri))
    glow_c = np.clip(1 - np.hypot(x - cx, y - cy) / (h * 0.16), 0, 1) ** 2
    add_light(c, glow_c, LINE_GLOW, 0.10)
    add_light(c, np.maximum(emb, star), hexrgb('#6fa8ff'), 0.16)

    # Lines: an engraved groove, a soft glow and a bright core.
    half = h * 0.0042            # 7.6 px at 1800: about 4 px wide at the design window size
    d = board_lines_sdf(x, y, w, h, half)
    groove = blur(coverage(d - half * 1.2), half * 0.9)
    paint(c, groove, RIM_DARK, 0.75)
    core = coverage(d)
    glow = blur(core, half * 2.6)
    add_light(c, glow, LINE_GLOW, 0.85)
    paint(c, core, LINE_CORE * 0.92)
    inner = coverage(d + half * 0.45)
    add_light(c, inner, hexrgb('#ffffff'), 0.25)

    # Frame: a bevelled rim along the picture's edge.
    e = np.minimum.reduce([x, y, w - x, h - y])
    rim = h * 0.0075
    edge = coverage(e - rim)
    light = np.clip(((w - x) / w * 0.6 + (h - y) / h * 0.4), 0, 1)[..., None]
    rim_rgb = RIM_DARK * (1 - light) + RIM_LIGHT * light
    paint(c, edge, rim_rgb)
    paint(c, coverage(np.abs(e - rim) - 1.5), RIM_DARK, 0.9)
    inner_shadow = np.exp(-np.maximum(e - rim, 0) / (h * 0.012))
    paint(c, inner_shadow * (e > rim), RIM_DARK, 0.55)
    return to_image(c, opaque=True, )


# ---------------------------------------------------------------- hand panel
MENU_W, MENU_H = 650, 1500        # 13 : 30 like the game's hand panel


def hand_slots(w, h):
    """Slot squares (left, top, side) of the hand panel at picture size, from the game's rules."""
    slot = w / 3.0
    area_l, area_t = w / 8.0, w / 20.0
    area_h = h - w / 20.0 - w / 12.0
    col_gap = (w - 2 * w / 8.0) - 2 * slot
    row_gap = (area_h - 5 * slot) / 4.0
    out = []
    for k in range(1, 11):
        l = area_l + (slot + col_gap if k % 2 == 0 else 0)
        t = area_t + ((k - 1) // 2) * (slot + row_gap)
        out.append((l, t, slot))
    return out


def make_menu():
    w, h = MENU_W, MENU_H
    x, y = grid(w, h)
    c = canvas(w, h)
    t = np.clip(np.abs(x - w / 2) / (w / 2), 0, 1)[..., None]
    c[..., :3] = FIELD_IN * 0.85 * (1 - t * t) + FIELD_OUT * (t * t)
    c[..., 3] = 1.0
    sheen = np.clip(1 - np.hypot((x - w * 0.15) / (w * 0.9), (y - h * 0.05) / (h * 0.5)), 0, 1) ** 2
    add_light(c, sheen, hexrgb('#3d4f8f'), 0.35)

    for (l, tp, s) in hand_slots(w, h):
        cx, cy = l + s / 2, tp + s / 2
        r = s * 0.47
        d = sd_circle(x, y, cx, cy, r)
        # recessed well: dark bowl, shadow at its upper edge, light at its lower edge
        bowl = np.clip(1 - np.hypot(x - cx, y - cy - r * 0.25) / (r * 1.3), 0, 1)[..., None]
        well_rgb = hexrgb('#0b0e22') * (1 - bowl) + hexrgb('#1a2048') * bowl
        paint(c, coverage(d), well_rgb)
        ring_d = np.abs(d) - 1.6
        lit = smoothstep(-0.2, 0.9, (y - cy) / r)
        paint(c, coverage(ring_d) * lit, hexrgb('#7fa6e8'), 0.55)
        paint(c, coverage(ring_d) * (1 - lit), RIM_DARK, 0.8)
        shadow = blur(coverage(sd_circle(x, y, cx, cy + r * 0.12, r * 0.92)), r * 0.08)
        inside = coverage(d)
        paint(c, (1 - shadow) * inside, RIM_DARK, 0.45)
        # faint cyan halo marking the slot
        add_light(c, blur(coverage(np.abs(d + r * 0.04) - 1.0), 3.0), LINE_GLOW, 0.35)

    e = np.minimum.reduce([x, y, w - x, h - y])
    rim = w * 0.018
    light = np.clip(((w - x) / w * 0.4 + (h - y) / h * 0.6), 0, 1)[..., None]
    paint(c, coverage(e - rim), RIM_DARK * (1 - light) + RIM_LIGHT * light)
    paint(c, coverage(np.abs(e - rim) - 1.2), RIM_DARK, 0.9)
    paint(c, np.exp(-np.maximum(e - rim, 0) / (w * 0.03)) * (e > rim), RIM_DARK, 0.5)
    # a thin glowing accent just inside the rim
    add_light(c, blur(coverage(np.abs(e - rim * 2.2) - 0.8), 1.5), ACCENT, 0.55)
    return to_image(c, opaque=True, )


# ---------------------------------------------------------------- points
SPHERE = 256


def make_sphere(active):
    """An empty point: a small lit sphere in a ring, with a soft halo; brighter under the pointer."""
    n = SPHERE
    x, y = grid(n, n)
    cx = cy = n / 2
    rr = np.hypot(x - cx, y - cy)
    c = canvas(n, n)
    if active:
        col, core_r, ring_r, halo_s, halo_a = hexrgb('#9af4ff'), n * 0.17, n * 0.29, n * 0.2, 0.9
    else:
        col, core_r, ring_r, halo_s, halo_a = hexrgb('#3cc8ff'), n * 0.13, n * 0.23, n * 0.13, 0.6
    halo = np.exp(-(rr / halo_s) ** 2) * smoothstep(n * 0.5, n * 0.4, rr)
    over(c, layer(halo, col, halo_a))
    stroke = n * (0.016 if active else 0.011)
    ring = coverage(np.abs(rr - ring_r) - stroke)
    over(c, layer(blur(ring, n * 0.012), col, 0.9))
    over(c, layer(ring, col * 0.6 + 0.4, 0.95 if active else 0.75))
    if active:
        ring2 = coverage(np.abs(rr - n * 0.42) - n * 0.007)
        over(c, layer(ring2, col, 0.55))
    # the sphere, lit from the upper left
    d = rr - core_r
    sx, sy = (x - cx + core_r * 0.35) / core_r, (y - cy + core_r * 0.4) / core_r
    shade = np.clip(1 - np.hypot(sx, sy) / 1.6, 0, 1)[..., None]
    base = col * (0.85 if active else 0.6)
    sph = base * (1 - shade) + hexrgb('#ffffff') * shade
    over(c, layer(coverage(d), sph))
    spec = coverage(sd_circle(x, y, cx - core_r * 0.35, cy - core_r * 0.4, core_r * 0.28), 2.0)
    over(c, layer(blur(spec, 2.0) * coverage(d), hexrgb('#ffffff'), 0.8))
    return to_image(c)


# ---------------------------------------------------------------- pieces
PIECE = 256


def make_piece(white):
    n = PIECE
    x, y = grid(n, n)
    cx = cy = n / 2
    r = n * 0.445
    c = canvas(n, n)
    # soft drop shadow in the transparent margin
    sh = blur(coverage(sd_circle(x, y, cx + n * 0.012, cy + n * 0.03, r * 0.98)), n * 0.018)
    over(c, layer(sh, hexrgb('#000000'), 0.55))
    d = sd_circle(x, y, cx, cy, r)
    rr = np.hypot(x - cx, y - cy) / r
    lx, ly = (x - cx + r * 0.35) / r, (y - cy + r * 0.45) / r
    light = np.clip(1 - np.hypot(lx, ly) / 1.7, 0, 1)[..., None]
    if white:
        dark, lite = hexrgb('#b9b3a6'), hexrgb('#fffdf7')
        rim_col, groove_col, spec_a = hexrgb('#8d8778'), hexrgb('#a59f90'), 0.75
    else:
        dark, lite = hexrgb('#07070b'), hexrgb('#3a3c4a')
        rim_col, groove_col, spec_a = hexrgb('#a6aec8'), hexrgb('#000000'), 0.45
    body = dark * (1 - light) + lite * light
    over(c, layer(coverage(d), body))
    # bevel: lit upper-left edge, shaded lower-right edge
    ang = np.arctan2(y - cy, x - cx)
    facing = np.cos(ang - (-2.3))       # 1 toward the upper left
    bevel = smoothstep(0.80, 0.97, rr) * coverage(d)
    over(c, layer(bevel * np.clip(facing, 0, 1), hexrgb('#ffffff'), 0.55 if white else 0.35))
    over(c, layer(bevel * np.clip(-facing, 0, 1), hexrgb('#000000'), 0.35 if white else 0.6))
    # outline rim (gives black pieces a readable edge on the dark board)
    over(c, layer(coverage(np.abs(d + 1.5) - 1.6), rim_col, 0.9 if not white else 0.8))
    # inner groove ring with a light lower lip
    g = np.abs(rr - 0.64) * r - 2.2
    over(c, layer(coverage(g), groove_col, 0.55 if white else 0.9))
    lip = coverage(np.abs(rr - 0.64 - 4.0 / r) * r - 1.4)
    over(c, layer(lip * np.clip(-facing, 0, 1), hexrgb('#ffffff'), 0.55 if white else 0.22))
    # specular highlight
    spec = blur(coverage(sd_circle(x, y, cx - r * 0.33, cy - r * 0.38, r * 0.26)), r * 0.12)
    over(c, layer(spec * coverage(d), hexrgb('#ffffff'), spec_a))
    return to_image(c)


# ---------------------------------------------------------------- bottom-bar buttons
BUTTON = 256


def button_plate():
    n = BUTTON
    x, y = grid(n, n)
    c = canvas(n, n)
    half = n / 2 - 1.0
    d = sd_box(x, y, n / 2, n / 2, half, half, n * 0.2)
    t = (y / n)[..., None]
    body = hexrgb('#343f7c') * (1 - t) + hexrgb('#161a3a') * t
    over(c, layer(coverage(d), body))
    # inner glow along the top, a thin bright border
    top = coverage(d) * np.clip(1 - y / (n * 0.55), 0, 1) ** 2
    add_light(c, top, hexrgb('#4d63b8'), 0.35)
    border = coverage(np.abs(d + n * 0.02) - n * 0.008)
    bt = np.clip(1 - y / n, 0, 1)[..., None]
    over(c, layer(border, LINE_GLOW * bt + ACCENT * (1 - bt), 0.85))
    return c, x, y


def draw_icon(c, x, y, sdf):
    """Light icon with a cyan glow on a button plate."""
    n = c.shape[0]
    cov = coverage(sdf)
    add_light(c, blur(cov, n * 0.03), LINE_GLOW, 0.9)
    over(c, layer(cov, hexrgb('#f2fcff')))
    return c


def icon_more(x, y, n):
    t = n * 0.045
    d = np.full(x.shape, np.inf)
    for k in (-1, 0, 1):
        yy = n / 2 + k * n * 0.17
        d = np.minimum(d, sd_segment(x, y, n * 0.3, yy, n * 0.7, yy, t))
    return d


def icon_less(x, y, n):
    t = n * 0.045
    a, b = n * 0.33, n * 0.67
    return np.minimum(sd_segment(x, y, a, a, b, b, t), sd_segment(x, y, a, b, b, a, t))


def icon_about(x, y, n):
    t = n * 0.028
    ring = np.abs(sd_circle(x, y, n / 2, n / 2, n * 0.28)) - t
    dot = sd_circle(x, y, n / 2, n * 0.375, n * 0.04)
    stem = sd_segment(x, y, n / 2, n * 0.47, n / 2, n * 0.64, n * 0.036)
    return np.minimum.reduce([ring, dot, stem])


def icon_settings(x, y, n):
    cx = cy = n / 2
    rr = np.hypot(x - cx, y - cy)
    ang = np.arctan2(y - cy, x - cx)
    teeth = 8
    # tooth profile: a rounded square wave around the rim
    wave = np.cos(ang * teeth)
    outer = n * 0.255 + n * 0.045 * smoothstep(-0.25, 0.25, wave)
    gear = rr - outer
    hole = n * 0.1 - rr
    return np.maximum(gear, hole)


def icon_reload(x, y, n):
    cx = cy = n / 2
    r = n * 0.22
    t = n * 0.04
    a0, a1 = np.deg2rad(-60), np.deg2rad(230)
    arc = sd_arc(x, y, cx, cy, r, a0, a1, t)
    # arrow head at the end of the arc at a0, pointing along the arc's direction of travel
    ex, ey = cx + r * np.cos(a0), cy + r * np.sin(a0)
    tx, ty = np.sin(a0), -np.cos(a0)            # tangent, against increasing screen angle
    nx, ny = np.cos(a0), np.sin(a0)
    s = n * 0.11
    tip = (ex + tx * s * 1.05, ey + ty * s * 1.05)
    p1 = (ex + nx * s, ey + ny * s)
    p2 = (ex - nx * s, ey - ny * s)
    head = sd_convex(x, y, [p1, tip, p2])
    return np.minimum(arc, head)


def make_button(icon):
    c, x, y = button_plate()
    draw_icon(c, x, y, icon(x, y, BUTTON))
    return to_image(c)


# ---------------------------------------------------------------- backdrop
BACK_W, BACK_H = 2560, 1440


def make_background():
    """Deep night-blue backdrop with soft coloured glows and a few out-of-focus lights.

    Only smooth shapes, so that it scales up to any screen without looking soft.
    """
    w, h = BACK_W, BACK_H
    x, y = grid(w, h)
    u, v = x / w, y / h
    c = canvas(w, h, hexrgb('#06071a'))
    glows = [  # centre x, centre y, radius x, radius y, colour, strength
        (0.56, 0.52, 0.42, 0.55, hexrgb('#22387e'), 1.0),
        (0.12, 0.88, 0.38, 0.45, hexrgb('#3e1c66'), 0.9),
        (0.92, 0.08, 0.32, 0.38, hexrgb('#0e5270'), 0.7),
        (0.32, 0.02, 0.30, 0.22, hexrgb('#2d2064'), 0.6),
        (0.95, 0.95, 0.30, 0.30, hexrgb('#271a58'), 0.5),
    ]
    for gx, gy, rx, ry, col, s in glows:
        t = np.exp(-(((u - gx) / rx) ** 2 + ((v - gy) / ry) ** 2) * 1.6)
        add_light(c, t, col, s)
    # two faint diagonal light beams from the upper left
    for off, width, amount in ((0.0, 0.05, 0.10), (0.16, 0.025, 0.07)):
        dist = ((u * w - (v * h) * 0.55) / w - (0.18 + off))
        beam = np.exp(-(dist / width) ** 2) * np.clip(1.2 - v, 0, 1)
        add_light(c, beam, hexrgb('#5b7fe0'), amount)
    rng = np.random.default_rng(7)
    for _ in range(28):
        bx, by = rng.random() * w, rng.random() * h
        br = h * (0.006 + rng.random() * 0.028)
        col = [hexrgb('#4fb8ff'), hexrgb('#b46cff'), hexrgb('#7fe0ff')][rng.integers(0, 3)]
        disc = blur(coverage(sd_circle(x, y, bx, by, br)), br * 0.3)
        add_light(c, disc, col, 0.05 + rng.random() * 0.09)
    vig = np.clip(np.hypot((u - 0.55) / 0.8, (v - 0.5) / 0.75), 0, 1) ** 2.2
    c[..., :3] *= (1 - 0.55 * vig)[..., None]
    return to_image(c, opaque=True)


PICTURES = {
    'game_board.png': make_board,
    'game_menu.png': make_menu,
    'holo_sphere.png': lambda: make_sphere(False),
    'holo_sphere_active.png': lambda: make_sphere(True),
    'block_white.png': lambda: make_piece(True),
    'block_black.png': lambda: make_piece(False),
    'button_more.png': lambda: make_button(icon_more),
    'button_less.png': lambda: make_button(icon_less),
    'button_about.png': lambda: make_button(icon_about),
    'button_settings.png': lambda: make_button(icon_settings),
    'button_reload.png': lambda: make_button(icon_reload),
    'background.png': make_background,
}


def main():
    run_pictures(PICTURES, os.path.join(HERE, '..', 'Assets'))


if __name__ == '__main__':
    main()
