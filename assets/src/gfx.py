"""Small numpy drawing kit used by the asset scripts.

Shapes are signed distance fields (negative inside, in pixels); coverage()
turns a distance field into anti-aliased coverage. Layers are premultiplied
RGBA float arrays in 0..1, composed with the usual "over" operator.
"""
import numpy as np
from PIL import Image


def grid(w, h):
    """Pixel-centre coordinates: x, y arrays of shape (h, w)."""
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64)
    return xs + 0.5, ys + 0.5


def canvas(w, h, rgb=None):
    c = np.zeros((h, w, 4))
    if rgb is not None:
        c[..., :3] = np.asarray(rgb, dtype=np.float64)
        c[..., 3] = 1.0
    return c


def hexrgb(s):
    s = s.lstrip('#')
    return np.array([int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


def coverage(d, soft=1.0):
    """Anti-aliased coverage of the region d < 0 (edge softened over `soft` px)."""
    return np.clip(0.5 - d / soft, 0.0, 1.0)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------- distance fields

def sd_circle(x, y, cx, cy, r):
    return np.hypot(x - cx, y - cy) - r


def sd_box(x, y, cx, cy, hw, hh, r=0.0):
    """Rounded rectangle centred at (cx, cy), half sizes hw, hh, corner radius r."""
    qx = np.abs(x - cx) - (hw - r)
    qy = np.abs(y - cy) - (hh - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return outside + inside - r


def sd_segment(x, y, ax, ay, bx, by, r):
    """Capsule: segment a-b thickened by r (round caps)."""
    pax, pay = x - ax, y - ay
    bax, bay = bx - ax, by - ay
    h = np.clip((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0, 1.0)
    return np.hypot(pax - bax * h, pay - bay * h) - r


def sd_convex(x, y, pts):
    """Convex polygon (vertices in either order around it)."""
    n = len(pts)
    area = sum(pts[i][0] * pts[(i + 1) % n][1] - pts[(i + 1) % n][0] * pts[i][1] for i in range(n))
    if area < 0:
        pts = pts[::-1]
    d = np.full(x.shape, -np.inf)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        ln = np.hypot(ex, ey)
        nx, ny = ey / ln, -ex / ln          # outward normal for positive signed area
        d = np.maximum(d, (x - ax) * nx + (y - ay) * ny)
    return d


def sd_arc(x, y, cx, cy, r, a0, a1, t):
    """Arc of radius r from angle a0 to a1 (radians, screen angles, y down), thickness 2t, round caps."""
    ang = np.arctan2(y - cy, x - cx)
    span = (a1 - a0) % (2 * np.pi)
    rel = (ang - a0) % (2 * np.pi)
    on_arc = rel <= span
    d_ring = np.abs(np.hypot(x - cx, y - cy) - r) - t
    ex0, ey0 = cx + r * np.cos(a0), cy + r * np.sin(a0)
    ex1, ey1 = cx + r * np.cos(a1), cy + r * np.sin(a1)
    d_caps = np.minimum(np.hypot(x - ex0, y - ey0), np.hypot(x - ex1, y - ey1)) - t
    return np.where(on_arc, d_ring, d_caps)


# ---------------------------------------------------------------- composing

def over(dst, src):
    """dst := src over dst (both premultiplied RGBA)."""
    a = src[..., 3:4]
    dst[...] = src + dst * (1.0 - a)
    return dst


def layer(cov, rgb, alpha=1.0):
    """A premultiplied layer of colour rgb (a colour or an (h, w, 3) array) with coverage."""
    a = np.clip(cov * alpha, 0, 1)[..., None]
    rgb = np.asarray(rgb, dtype=np.float64)
    out = np.empty(a.shape[:2] + (4,))
    out[..., :3] = rgb * a
    out[..., 3:4] = a
    return out


def paint(dst, cov, rgb, alpha=1.0):
    return over(dst, layer(cov, rgb, alpha))


def add_light(dst, cov, rgb, amount=1.0):
    """Additive light (screen-like glow) clipped to 1, keeps alpha."""
    rgb = np.asarray(rgb, dtype=np.float64)
    dst[..., :3] = np.minimum(dst[..., :3] + (cov * amount)[..., None] * rgb, dst[..., 3:4])
    return dst


def blur(a, sigma):
    """Gaussian-like blur (three box passes) of a 2-D or 3-D array along the first two axes."""
    if sigma <= 0:
        return a.copy()
    r = max(1, int(round(np.sqrt(12 * sigma * sigma / 3 + 1) / 2)))
    out = a.astype(np.float64)
    for axis in (0, 1):
        for _ in range(3):
            out = _box(out, r, axis)
    return out


def _box(a, r, axis):
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    p = np.pad(a, pad, mode='edge')
    c = np.cumsum(p, axis=axis)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return (hi - lo) / (2 * r + 1)


# ---------------------------------------------------------------- output

def to_image(c, opaque=False, dither_seed=None):
    """Premultiplied float canvas -> PIL image (RGB when opaque, else RGBA, 8 bits)."""
    a = np.clip(c[..., 3:4], 0, 1)
    rgb = np.where(a > 1e-6, c[..., :3] / np.maximum(a, 1e-6), 0.0)
    rgb = np.clip(rgb, 0, 1) * 255.0
    if dither_seed is not None:
        rng = np.random.default_rng(dither_seed)
        rgb = rgb + (rng.random(rgb.shape[:2]) - rng.random(rgb.shape[:2]))[..., None] * 0.5
    rgb = np.clip(np.rint(rgb), 0, 255).astype(np.uint8)
    if opaque:
        return Image.fromarray(rgb, 'RGB')
    alpha = np.clip(np.rint(a * 255.0), 0, 255).astype(np.uint8)
    # Fully transparent pixels carry black so that the file compresses well.
    rgb[alpha[..., 0] == 0] = 0
    return Image.fromarray(np.concatenate([rgb, alpha], axis=2), 'RGBA')


def save_png(img, path):
    img.save(path, 'PNG', optimize=True)


def run_pictures(pictures, default_out, save=None):
    """The command line of a picture script: makes every picture of the table
    (name -> function giving an image), or only those named, into --out."""
    import argparse
    import os
    import sys
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=default_out)
    ap.add_argument('names', nargs='*')
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    only = set(args.names)
    unknown = only - set(pictures)
    if unknown:
        sys.exit(f'unknown picture(s): {", ".join(sorted(unknown))}')
    for name, fn in pictures.items():
        if only and name not in only:
            continue
        path = os.path.join(args.out, name)
        (save or (lambda img, p, _name: save_png(img, p)))(fn(), path, name)
        print(f'{name}: {os.path.getsize(path)} bytes')


def downsample(c, f):
    """Box-filter a canvas by an integer factor (used for supersampled small renders)."""
    h, w = c.shape[0] // f, c.shape[1] // f
    return c[:h * f, :w * f].reshape(h, f, w, f, -1).mean(axis=(1, 3))
