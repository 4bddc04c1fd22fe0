#!/usr/bin/env python3
"""Writes the game's sound effects to content/assets/audio/ as 16-bit mono WAV at 44.1 kHz, all
synthesised here from tones and seeded noise: tyre squeal (a seamless loop), impact thud,
splash, whoosh, ring chime, countdown beep and "GO", the win and loss stings,
button click and locked buzz.
Standard library only; the output is the same on every run:

    python3 tools/make_sounds.py          # writes the files
    python3 tools/make_sounds.py --check  # exits 1 if a committed file differs
"""

import math
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from generated_files import ROOT, write_or_check  # noqa: E402

AUDIO = ROOT / "content" / "assets" / "audio"
RATE = 44100
TAU = 2 * math.pi


class Noise:
    """White noise from a fixed seed, so every run writes the same bytes."""

    def __init__(self, seed):
        self.state = seed

    def __call__(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def frames(seconds):
    return range(round(seconds * RATE))


def lowpass(samples, hz):
    a = 1 - math.exp(-TAU * hz / RATE)
    out, y = [], 0.0
    for x in samples:
        y += (x - y) * a
        out.append(y)
    return out


def highpass(samples, hz):
    low = lowpass(samples, hz)
    return [x - y for x, y in zip(samples, low)]


def envelope(i, total, attack=0.005, release=0.05):
    t = i / RATE
    end = total / RATE
    return min(1.0, t / attack if attack else 1.0, (end - t) / release if release else 1.0)


def tone(hz, seconds, partials=((1, 1.0),), decay=0.0, attack=0.005, release=0.05):
    n = round(seconds * RATE)
    return [envelope(i, n, attack, release) * math.exp(-decay * i / RATE) *
            sum(level * math.sin(TAU * hz * k * i / RATE) for k, level in partials)
            for i in range(n)]


def mix(*layers):
    length = max(len(layer) for layer in layers)
    return [sum(layer[i] for layer in layers if i < len(layer)) for i in range(length)]


def scale(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def tyre_squeal():
    """One second of rubber scrubbing: a wavering band of high tones over hiss. The wavering
    completes whole cycles in the second, so the clip loops without a seam."""
    noise = Noise(7)
    hiss = highpass([noise() for _ in frames(1.0)], 2500)
    out = []
    phase = 0.0
    for i in frames(1.0):
        t = i / RATE
        hz = 1850 + 140 * math.sin(TAU * 3 * t) + 60 * math.sin(TAU * 7 * t)
        phase += hz / RATE
        out.append(0.5 * math.sin(TAU * phase) + 0.25 * math.sin(TAU * 2.01 * phase) +
                   0.5 * hiss[i])
    return out


def impact():
    """A body thump: a falling low tone and a burst of low noise."""
    noise = Noise(11)
    burst = lowpass([noise() * math.exp(-30 * i / RATE) for i in frames(0.4)], 500)
    thump = [math.exp(-12 * i / RATE) * math.sin(TAU * (70 * i / RATE - 40 * (i / RATE) ** 2))
             for i in frames(0.4)]
    return mix([3 * b for b in burst], thump)


def splash():
    """Water thrown up: a noisy rush that swells fast and settles in droplets."""
    noise = Noise(23)
    rush = [noise() * min(1.0, i / (0.04 * RATE)) * math.exp(-2.5 * i / RATE)
            for i in frames(1.4)]
    drops = [0.0] * len(rush)
    drip = Noise(29)
    for k in range(40):
        start = int((0.1 + 1.1 * (drip() + 1) / 2) * RATE)
        hz = 900 + 700 * (drip() + 1) / 2
        for i in range(int(0.03 * RATE)):
            if start + i < len(drops):
                drops[start + i] += 0.25 * math.exp(-120 * i / RATE) * math.sin(
                    TAU * hz * (1 + 2 * i / RATE) * i / RATE)
    return mix(lowpass(rush, 2200), drops)


def whoosh():
    """Air rushing past: noise that sweeps up and back down."""
    noise = Noise(31)
    out, y = [], 0.0
    total = round(0.9 * RATE)
    for i in range(total):
        t = i / total
        hz = 300 + 2700 * math.sin(math.pi * t)
        y += (noise() - y) * (1 - math.exp(-TAU * hz / RATE))
        out.append(y * math.sin(math.pi * t) ** 2)
    return out


def ring_chime():
    """A bright bell: two detuned high partials with long decay, then a fifth above."""
    bell = ((1, 1.0), (2.76, 0.4), (5.4, 0.15))
    first = tone(1318.5, 1.0, bell, decay=4.0, attack=0.002, release=0.1)
    second = [0.0] * int(0.08 * RATE) + tone(1975.5, 0.9, bell, decay=4.5, attack=0.002,
                                               release=0.1)
    return mix(first, second)


def countdown_beep():
    return tone(880, 0.22, ((1, 1.0), (3, 0.2)), attack=0.003, release=0.03)


def go():
    return mix(tone(1760, 0.6, ((1, 1.0), (3, 0.15)), decay=1.5, release=0.1),
               tone(1318.5, 0.6, ((1, 0.6),), decay=1.5, release=0.1))


BRASS = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08))


def notes(sequence):
    """(start seconds, hz, seconds) notes of a brassy voice laid over each other."""
    layers = []
    for start, hz, seconds in sequence:
        layers.append([0.0] * round(start * RATE) +
                      tone(hz, seconds, BRASS, decay=1.2, attack=0.02, release=0.25))
    return mix(*layers)


def win_sting():
    """A major fanfare for a won race: up the chord to the octave, held."""
    c, e, g = 523.25, 659.25, 783.99
    return notes([(0.0, c, 0.3), (0.15, e, 0.3), (0.3, g, 0.3), (0.45, 2 * c, 1.2),
                  (0.45, g, 1.2), (0.45, e, 1.2)])


def loss_sting():
    """A falling minor phrase for a lost race, ending low and soft."""
    g, e_flat, c = 392.0, 311.13, 261.63
    return notes([(0.0, g, 0.4), (0.35, e_flat, 0.4), (0.7, c, 1.1), (0.7, c / 2, 1.1)])


def click():
    return tone(2200, 0.035, ((1, 1.0), (2, 0.3)), decay=120, attack=0.0005, release=0.01)


def locked():
    """A low, rough buzz: two square-ish tones a little apart."""
    partials = ((1, 1.0), (3, 0.33), (5, 0.2))
    return mix(tone(110, 0.3, partials, release=0.04), tone(116.5, 0.3, partials, release=0.04))


SOUNDS = {
    "tyre_squeal": (tyre_squeal, 0.5), "impact": (impact, 0.9), "splash": (splash, 0.8),
    "whoosh": (whoosh, 0.7), "ring_chime": (ring_chime, 0.6),
    "countdown_beep": (countdown_beep, 0.35), "go": (go, 0.45),
    "win_sting": (win_sting, 0.6), "loss_sting": (loss_sting, 0.5),
    "click": (click, 0.4), "locked": (locked, 0.45),
}


def wav(samples):
    data = b"".join(struct.pack("<h", round(32767 * max(-1.0, min(1.0, s)))) for s in samples)
    return struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1,
                       RATE, RATE * 2, 2, 16, b"data", len(data)) + data


def outputs():
    for name, (make, peak) in SOUNDS.items():
        yield AUDIO / f"{name}.wav", wav(scale(make(), peak))


def main():
    return write_or_check(__doc__.splitlines()[0], "make_sounds.py", outputs())


if __name__ == "__main__":
    sys.exit(main())
