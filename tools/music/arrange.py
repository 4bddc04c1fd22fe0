"""Parts a piece is built from: chords, drum grooves, bass lines, chord comping, arpeggios and
melodies, laid out bar by bar on a Song."""

from music.midi import DRUMS, note

KICK, SNARE, RIM, CLAP, HAT, OPEN_HAT, CRASH, RIDE = 36, 38, 37, 39, 42, 46, 49, 51
TOM_LOW, TOM_MID, TOM_HIGH = 45, 47, 50

QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
             "m7": (0, 3, 7, 10), "5": (0, 7, 12)}

# Sixteen steps a bar per drum: x loud, o soft, . rest.
GROOVES = {
    "rock": {KICK: "x.......x.x.....", SNARE: "....x.......x...", HAT: "x.o.x.o.x.o.x.o."},
    "drive": {KICK: "x...x...x...x..x", SNARE: "....x.......x...", HAT: "xoxoxoxoxoxoxoxo",
              OPEN_HAT: "..............x."},
    "half": {KICK: "x.........x.....", SNARE: "........x.......", HAT: "x.o.x.o.x.o.x.o."},
    "light": {KICK: "x.....o...x.....", RIM: "....x.......x..o", HAT: "x.oox.oox.oox.oo"},
    "pulse": {KICK: "x...x...x...x...", HAT: "..x...x...x...x."},
    "ride": {KICK: "x.......x.......", RIDE: "x.o.x.o.x.o.x.o.", SNARE: "....o.......o..."},
}
FILLS = {
    "rock": {KICK: "x.......x.......", SNARE: "....x...x.x.xxxx"},
    "drive": {KICK: "x...x...x...x...", SNARE: "....x.x.xxxx....", TOM_HIGH: "............x...",
              TOM_MID: ".............x..", TOM_LOW: "..............xx"},
    "light": {KICK: "x.....o...x.....", RIM: "....x.......x...", TOM_MID: "..........x.x...",
              TOM_LOW: "..............x."},
}


def chord_notes(name):
    """'F#m7' → (root pitch class, intervals)."""
    root = name[0]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        root += rest[0]
        rest = rest[1:]
    return note(root + "0") - 12, QUALITIES[rest]


def voicing(name, low):
    """The chord's notes in the octave from `low` up, lowest first."""
    root, intervals = chord_notes(name)
    pitches = []
    for interval in intervals:
        pitch = root + interval
        while pitch < low:
            pitch += 12
        while pitch >= low + 12:
            pitch -= 12
        pitches.append(pitch)
    return sorted(pitches)


def bass_root(name, low):
    root, _ = chord_notes(name)
    while root < low:
        root += 12
    return root


def drums(song, bar, groove, crash=False, fill=False, level=1.0):
    pattern = FILLS.get(groove, GROOVES[groove]) if fill else GROOVES[groove]
    for drum, steps in pattern.items():
        for step, mark in enumerate(steps):
            if mark == ".":
                continue
            accent = 112 if step % 4 == 0 else 96
            velocity = accent if mark == "x" else 62
            if fill:
                velocity = 80 + 2 * step
            song.note(DRUMS, drum, 4 * bar + step / 4, 0.25, round(velocity * level))
    if crash:
        song.note(DRUMS, CRASH, 4 * bar, 2.0, round(110 * level))


# (beat, length, degree) where degree is R root, O octave up, 5 fifth, 7 flat seventh.
BASS_LINES = {
    "eighths": [(b / 2, 0.45, "R") for b in range(8)],
    "octaves": [(0, 0.45, "R"), (0.5, 0.45, "R"), (1, 0.45, "O"), (1.5, 0.45, "R"),
                (2, 0.45, "R"), (2.5, 0.45, "R"), (3, 0.45, "5"), (3.5, 0.45, "O")],
    "groove": [(0, 1.2, "R"), (1.5, 0.45, "R"), (2, 0.9, "5"), (3, 0.45, "O"),
               (3.5, 0.45, "5")],
    "whole": [(0, 3.9, "R")],
}
DEGREES = {"R": 0, "O": 12, "5": 7, "7": 10}


def bass(song, channel, bar, chord, line, low=note("E1"), level=1.0):
    root = bass_root(chord, low)
    for beat, length, degree in BASS_LINES[line]:
        velocity = 104 if beat == 0 else 88 if beat == int(beat) else 76
        song.note(channel, root + DEGREES[degree], 4 * bar + beat, length, round(velocity * level))


# (beat, length) of each chord hit.
COMPING = {
    "hold": [(0, 4.0)],
    "chug": [(b / 2, 0.4) for b in range(8)],
    "stabs": [(0, 0.4), (1.5, 0.4), (2.5, 0.9), (3.5, 0.4)],
    "comp": [(0, 1.4), (1.5, 0.9), (2.5, 1.4)],
}


def chords(song, channel, bar, chord, comping, low, velocity, power=False):
    pitches = voicing(chord, low)
    if power:
        root = pitches[0] if chord_notes(chord)[0] % 12 == pitches[0] % 12 else bass_root(chord, low)
        pitches = [root, root + 7, root + 12]
    for beat, length in COMPING[comping]:
        accent = velocity if beat == int(beat) else velocity - 10
        for pitch in pitches:
            song.note(channel, pitch, 4 * bar + beat, length, accent)


def arpeggio(song, channel, bar, chord, low, velocity, steps=16):
    tones = voicing(chord, low)
    tones = tones + [p + 12 for p in tones]
    order = tones + tones[-2:0:-1]
    for step in range(steps):
        song.note(channel, order[step % len(order)], 4 * bar + step * 4 / steps,
                  4 / steps * 0.9, velocity - (0 if step % 4 == 0 else 14))


def melody(song, channel, bar, phrase, velocity, transpose=0):
    """`phrase` like 'A4:.5 C5:.5 E5:1 r:2', in beats; it must fill whole bars."""
    beat = 0.0
    for token in phrase.split():
        name, length = token.split(":")
        length = float(length)
        if name != "r":
            accent = velocity if beat == int(beat) else velocity - 12
            song.note(channel, note(name) + transpose, 4 * bar + beat, length * 0.95, accent)
        beat += length
    assert beat % 4 == 0, (phrase, beat)
    return round(beat / 4)
