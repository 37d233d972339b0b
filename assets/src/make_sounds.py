#!/usr/bin/python3
"""Synthesises the game's nine sound effects into assets/Assets.

    /usr/bin/python3 assets/src/make_sounds.py [--out FOLDER]

Needs python3-numpy (Debian). Each sound is mono 44.1 kHz 16-bit PCM, shorter
than a second, starts and ends at silence with a smooth envelope and is
normalised to its own peak level between -3 and -8 dBFS (the frequent small
sounds quieter than the big moments), so nothing clips.
"""
import argparse
import os
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 44100


def t_axis(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def envelope(n, attack, tau, release=0.012):
    """Raised-cosine attack, exponential decay, raised-cosine release to exact silence."""
    t = np.arange(n) / RATE
    env = np.exp(-np.maximum(t - attack, 0) / tau)
    a = max(1, int(attack * RATE))
    env[:a] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    r = max(1, int(release * RATE))
    env[-r:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(r) / r)
    return env


def glide(f0, f1, seconds, curve=1.0):
    """Phase of a tone gliding exponentially from f0 to f1."""
    t = t_axis(seconds)
    k = (t / seconds) ** curve
    f = f0 * (f1 / f0) ** k
    return 2 * np.pi * np.cumsum(f) / RATE


def place_at(buf, snd, start):
    i = int(round(start * RATE))
    end = min(len(buf), i + len(snd))
    buf[i:end] += snd[:end - i]
    return buf


def one_pole_lowpass(x, cutoff):
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def bandpass(x, centre, q):
    """RBJ band-pass biquad (constant peak gain)."""
    w = 2 * np.pi * centre / RATE
    alpha = np.sin(w) / (2 * q)
    b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * np.cos(w), 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    y = np.zeros_like(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def bell(freq, seconds, tau, bright=1.0):
    """Struck-bell tone: a few slightly inharmonic partials, the high ones dying first."""
    t = t_axis(seconds)
    s = np.zeros_like(t)
    for ratio, amp, tk in ((1.0, 1.0, 1.0), (2.0, 0.45 * bright, 0.6), (2.76, 0.25 * bright, 0.4),
                           (4.07, 0.12 * bright, 0.25)):
        s += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t / (tau * tk))
    return s * envelope(len(t), 0.003, 10.0, 0.01)


def finish(x, peak_dbfs):
    x = x - np.mean(x)
    # the envelope of each sound already starts and ends at zero; make sure of it after the DC shift
    n = len(x)
    r = min(int(0.004 * RATE), n // 4)
    ramp = 0.5 - 0.5 * np.cos(np.pi * np.arange(r) / r)
    x[:r] *= ramp
    x[-r:] *= ramp[::-1]
    peak = np.max(np.abs(x))
    return x / peak * 10 ** (peak_dbfs / 20)


# ---------------------------------------------------------------- the sounds

def snd_select():
    """Picking a piece up: a short rising glassy blip."""
    d = 0.13
    ph = glide(520, 900, d, 0.6)
    s = np.sin(ph) + 0.22 * np.sin(2 * ph) + 0.08 * np.sin(3 * ph)
    return s * envelope(len(s), 0.004, 0.045)


def snd_leave():
    """Putting a held piece back: the pick-up blip falling, softer."""
    d = 0.13
    ph = glide(820, 470, d, 0.7)
    s = np.sin(ph) + 0.15 * np.sin(2 * ph)
    return 0.8 * s * envelope(len(s), 0.005, 0.045)


def snd_place():
    """Setting a piece down: a low knock with a short bright tick on top."""
    d = 0.2
    n = len(t_axis(d))
    ph = glide(260, 150, d, 0.3)
    body = np.sin(ph) * envelope(n, 0.002, 0.045)
    rng = np.random.default_rng(11)
    tick = bandpass(rng.standard_normal(n), 2600, 2.5) * envelope(n, 0.0015, 0.008)
    ring = np.sin(2 * np.pi * 1180 * t_axis(d)) * envelope(n, 0.002, 0.03)
    return body + 0.9 * tick + 0.18 * ring


def snd_mill():
    """A mill: three quick rising bell notes (E, G sharp, B) ringing together."""
    d = 0.8
    out = np.zeros(len(t_axis(d)))
    for i, f in enumerate((659.25, 830.61, 987.77)):
        note = bell(f, d - 0.09 * i, 0.28, 0.9)
        place_at(out, note * (0.8 + 0.1 * i), 0.09 * i)
    return out * envelope(len(out), 0.002, 10.0, 0.12)


def snd_delete():
    """Removing a piece: a falling sweep with a breath of noise."""
    d = 0.36
    n = len(t_axis(d))
    ph = glide(880, 160, d, 0.8)
    vib = 1 + 0.004 * np.sin(2 * np.pi * 28 * t_axis(d))
    tone = np.sin(ph * vib) + 0.3 * np.sin(2 * ph * vib)
    rng = np.random.default_rng(5)
    noise = one_pole_lowpass(rng.standard_normal(n), 1400)
    noise /= np.max(np.abs(noise))
    return (tone * envelope(n, 0.006, 0.12) + 0.35 * noise * envelope(n, 0.03, 0.08))


def snd_notif():
    """A notification: two soft mallet notes, A then E above."""
    d = 0.45
    out = np.zeros(len(t_axis(d)))
    for i, f in enumerate((880.0, 1318.5)):
        t = t_axis(d - 0.11 * i)
        note = (np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * f * 4 * t) * np.exp(-t / 0.02))
        note *= envelope(len(t), 0.003, 0.11)
        place_at(out, note, 0.11 * i)
    return out


def snd_win():
    """End of a game: a rising C major arpeggio into a warm held chord with gentle vibrato."""
    d = 0.96
    t_all = t_axis(d)
    out = np.zeros(len(t_all))
    notes = (523.25, 659.25, 783.99, 1046.5)
    for i, f in enumerate(notes):
        start = 0.085 * i
        t = t_axis(d - start)
        vib = 1 + 0.003 * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.3, 0, 1)
        ph = 2 * np.pi * f * np.cumsum(vib) / RATE
        # brass-like: harmonics that open up after the attack
        tone = sum((0.6 ** (k - 1)) * np.sin(k * ph) for k in range(1, 6))
        env = envelope(len(t), 0.012, 0.55, 0.1)
        place_at(out, tone * env * (0.75 if i < 3 else 0.9), start)
    # a soft low root under the chord
    root = np.sin(2 * np.pi * 261.63 * t_all) * envelope(len(t_all), 0.04, 0.6, 0.12)
    return out + 0.7 * root


def snd_interact():
    """A button of the bottom bar: a very short soft tick."""
    d = 0.06
    t = t_axis(d)
    s = np.sin(2 * np.pi * 1750 * t) + 0.25 * np.sin(2 * np.pi * 3500 * t)
    return s * envelope(len(t), 0.002, 0.011, 0.008)


def snd_close_menu():
    """A dialog closes: a soft downward swoosh ending on a low note."""
    d = 0.26
    n = len(t_axis(d))
    ph = glide(700, 330, d, 0.5)
    tone = np.sin(ph) + 0.2 * np.sin(2 * ph)
    rng = np.random.default_rng(9)
    air = one_pole_lowpass(rng.standard_normal(n), 900)
    air /= np.max(np.abs(air))
    return tone * envelope(n, 0.008, 0.08) + 0.25 * air * envelope(n, 0.02, 0.05)


SOUNDS = {  # file: (maker, peak level in dBFS)
    'select.wav': (snd_select, -4.0),
    'place.wav': (snd_place, -3.0),
    'mill.wav': (snd_mill, -3.0),
    'delete.wav': (snd_delete, -4.0),
    'leave.wav': (snd_leave, -5.0),
    'notif.wav': (snd_notif, -5.0),
    'win.wav': (snd_win, -3.0),
    'interact.wav': (snd_interact, -8.0),
    'close_menu.wav': (snd_close_menu, -6.0),
}


def write_wav(path, x):
    pcm = np.clip(np.rint(x * 32767), -32768, 32767).astype('<i2')
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=os.path.join(HERE, '..', 'Assets'))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (fn, level) in SOUNDS.items():
        x = finish(fn().astype(np.float64), level)
        path = os.path.join(args.out, name)
        write_wav(path, x)
        peak = 20 * np.log10(np.max(np.abs(np.rint(x * 32767))) / 32768)
        print(f'{name}: {len(x) / RATE:.3f} s, peak {peak:.2f} dBFS, {os.path.getsize(path)} bytes')


if __name__ == '__main__':
    main()
