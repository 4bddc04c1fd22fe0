"""A small standard MIDI file writer and the note arithmetic the pieces are written in."""

import struct

TICKS = 480  # per beat
DRUMS = 9    # the General MIDI percussion channel

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C4' is 60, 'F#3' is 54, 'Bb2' is 46."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Song:
    """Notes and programs on channels, in beats; written as one type-0 MIDI track."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick

    def program(self, channel, program, volume=100, pan=64, reverb=40):
        for number, value in ((7, volume), (10, pan), (91, reverb)):
            self.events.append((0, 0, bytes([0xB0 | channel, number, value])))
        self.events.append((0, 0, bytes([0xC0 | channel, program])))

    def note(self, channel, pitch, start, length, velocity):
        on = round(start * TICKS)
        off = max(on + 1, round((start + length) * TICKS) - 1)
        velocity = max(1, min(127, velocity))
        self.events.append((on, 2, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((off, 1, bytes([0x80 | channel, pitch, 0])))

    def write(self, beats):
        """The file, ending exactly `beats` in, so back-to-back copies keep the beat."""
        tempo = round(60_000_000 / self.bpm)
        track = bytearray(b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big"))
        last = 0
        for tick, _, data in sorted(self.events):
            track += variable_length(tick - last) + data
            last = tick
        track += variable_length(round(beats * TICKS) - last) + b"\xff\x2f\x00"
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
        return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)
