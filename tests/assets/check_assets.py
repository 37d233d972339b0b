"""Checks the game's textures folder as the build copies it beside the executable.

    python3 check_assets.py BUILT_FOLDER SOURCE_FOLDER

Standard library only, plus ImageMagick's convert for reading pixels:
- the twelve pictures and nine sounds are there, byte-identical to the sources;
- every picture is a complete, uncorrupted 8-bit PNG (chunk CRCs, IHDR first,
  IEND last, image data inflating to exactly the rows the header announces);
  the board, the hand panel and the backdrop have no alpha channel (the game
  draws the first two through a key colour, where a half-transparent edge would
  fringe), the pieces, points and buttons do and are transparent in the corners;
  the board is 4 : 3, the hand panel 13 : 30, the rest square;
- the board's lines lie where the game puts its points: ring r at (2r - 1) / 20
  of the width and (2r - 1) / 15 of the height from each edge;
- every sound is 16-bit PCM, shorter than a second, peaks below -1 dBFS and
  starts and ends near silence.
"""
import filecmp
import os
import struct
import subprocess
import sys
import zlib

PICTURES = ['game_board.png', 'game_menu.png', 'holo_sphere.png', 'holo_sphere_active.png',
            'block_white.png', 'block_black.png', 'button_more.png', 'button_less.png',
            'button_about.png', 'button_settings.png', 'button_reload.png', 'background.png']
SOUNDS = ['select.wav', 'place.wav', 'mill.wav', 'delete.wav', 'leave.wav', 'notif.wav',
          'win.wav', 'interact.wav', 'close_menu.wav']
OPAQUE = {'game_board.png', 'game_menu.png', 'background.png'}

errors = []


def err(msg):
    errors.append(msg)
    print('FAIL:', msg)


def read_png(path):
    """Returns (width, height, colour type) after checking the whole file; raises ValueError."""
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('no PNG signature')
    pos, chunks, idat = 8, [], b''
    while pos < len(data):
        if pos + 12 > len(data):
            raise ValueError('truncated chunk')
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            raise ValueError(f'truncated {kind!r} chunk')
        crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f'bad CRC in {kind!r} chunk')
        chunks.append(kind)
        if kind == b'IHDR':
            w, h, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    if not chunks or chunks[0] != b'IHDR' or chunks[-1] != b'IEND':
        raise ValueError('IHDR must come first and IEND last')
    if depth != 8 or ctype not in (2, 6) or interlace != 0:
        raise ValueError(f'expected 8-bit RGB or RGBA without interlacing, got depth {depth} type {ctype}')
    raw = zlib.decompress(idat)
    channels = 3 if ctype == 2 else 4
    if len(raw) != h * (1 + w * channels):
        raise ValueError('image data does not match the header')
    if any(raw[y * (1 + w * channels)] > 4 for y in range(h)):
        raise ValueError('unknown row filter')
    return w, h, ctype


def convert(*args):
    return subprocess.run(['convert', *args], check=True, capture_output=True).stdout


def line_centres(path, w, h, along_row):
    """Centres of the bright lines crossed by the row at 40 % of the height (or the column at 40 % of the width)."""
    if along_row:
        geom, n = f'{w}x1+0+{int(h * 0.4)}', w
    else:
        geom, n = f'1x{h}+{int(w * 0.4)}+0', h
    prof = list(convert(path, '-crop', geom, '+repage', '-colorspace', 'gray', '-depth', '8', 'gray:-'))
    if len(prof) != n:
        raise ValueError('could not read the board picture')
    cut = sorted(prof)[int(n * 0.7)]
    edge = int(n * 0.02) + 1            # the picture's frame is not a line
    prof = [0] * edge + prof[edge:n - edge] + [0] * (edge + 1)
    centres, start = [], None
    for i, v in enumerate(prof):
        if v > cut + 40 and start is None:
            start = i
        elif v <= cut + 40 and start is not None:
            centres.append((start + i) / 2.0)
            start = None
    return centres


def check_board(path, w, h):
    if abs(w * 3 - h * 4) > 4:
        err(f'game_board.png is {w}x{h}, not 4 : 3')
        return
    for along_row, size, denom in ((True, w, 20.0), (False, h, 15.0)):
        want = [f * size for f in (1 / denom, 3 / denom, 5 / denom, 1 - 5 / denom, 1 - 3 / denom, 1 - 1 / denom)]
        got = line_centres(path, w, h, along_row)
        axis = 'x' if along_row else 'y'
        if len(got) != 6:
            err(f'game_board.png: expected 6 ring sides along {axis}, found {len(got)} at {got}')
            continue
        for g, e in zip(got, want):
            if abs(g - e) > size * 0.002 + 1:
                err(f'game_board.png: ring side at {axis}={g:.1f}, the game puts its points at {e:.1f}')


def check_picture(built, name):
    path = os.path.join(built, name)
    try:
        w, h, ctype = read_png(path)
    except (ValueError, zlib.error, UnboundLocalError) as e:
        err(f'{name}: not a valid PNG ({e})')
        return
    if name in OPAQUE:
        if ctype != 2:
            err(f'{name}: must be opaque RGB (colour type 2), has type {ctype}')
    else:
        if ctype != 6:
            err(f'{name}: needs an alpha channel (colour type 6), has type {ctype}')
        elif w != h:
            err(f'{name}: {w}x{h} is not square')
        else:
            alpha = convert(path, '-format', '%[fx:p{0,0}.a] %[fx:p{' + str(w - 1) + ',0}.a]', 'info:').split()
            if any(float(a) > 0.01 for a in alpha):
                err(f'{name}: corners are not transparent ({alpha})')
    if name == 'game_board.png':
        check_board(path, w, h)
    if name == 'game_menu.png' and abs(w * 30 - h * 13) > 30:
        err(f'game_menu.png is {w}x{h}, not 13 : 30')


def check_sound(built, name):
    data = open(os.path.join(built, name), 'rb').read()
    if data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        err(f'{name}: not a RIFF WAVE file')
        return
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        kind, length = struct.unpack('<4sI', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'fmt ':
            fmt = struct.unpack('<HHIIHH', body[:16])
        elif kind == b'data':
            samples = body
        pos += 8 + length + (length & 1)
    if fmt is None or samples is None:
        err(f'{name}: missing fmt or data chunk')
        return
    tag, channels, rate, _, align, bits = fmt
    if tag != 1 or bits != 16:
        err(f'{name}: not 16-bit PCM (format {tag}, {bits} bits)')
        return
    frames = len(samples) // align
    if not 0 < frames < rate:
        err(f'{name}: {frames / rate:.3f} s long, must be shorter than a second')
    vals = struct.unpack(f'<{len(samples) // 2}h', samples[:len(samples) // 2 * 2])
    peak = max(abs(v) for v in vals)
    if peak >= 32768 * 10 ** (-1 / 20):
        err(f'{name}: peak {peak} reaches -1 dBFS')
    edge = vals[:channels] + vals[-channels:]
    if any(abs(v) > 328 for v in edge):
        err(f'{name}: does not start and end near silence ({edge})')


def main():
    built, source = sys.argv[1], sys.argv[2]
    for name in PICTURES + SOUNDS:
        b = os.path.join(built, name)
        if not os.path.isfile(b):
            err(f'{name}: missing from {built}')
            continue
        if not filecmp.cmp(b, os.path.join(source, name), shallow=False):
            err(f'{name}: differs from assets/Assets (the copy rule did not run)')
        (check_picture if name.endswith('.png') else check_sound)(built, name)
    print(f'checked {len(PICTURES)} pictures and {len(SOUNDS)} sounds: {len(errors)} problem(s)')
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
