#!/usr/bin/env python3
"""Writes the game's music: each piece of tools/music/pieces.py as MIDI (tools/music/midi/), then
renders it with FluidSynth and the FluidR3 General MIDI soundfont (Debian's fluid-soundfont-gm,
MIT licence) and encodes it with oggenc to content/assets/audio/music_NAME.ogg: 44.1 kHz stereo,
looping without a seam.

The loop: the piece is rendered three times over and the middle copy kept, so it starts with the
reverb and release the previous time round leaves; its first moments are crossfaded with what
follows its end, so the last sample runs on into the first. Rendering and encoding need
`apt-get install fluidsynth fluid-soundfont-gm vorbis-tools`. --check compares the MIDI only:
it is what the music is made from, and it checks in a moment with the standard library, while
the encoder's output is not promised to be the same from one version to the next.
"""

import array
import pathlib
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from generated_files import ROOT, write_or_check  # noqa: E402
from music.pieces import PIECES, compose  # noqa: E402

MIDI = ROOT / "tools" / "music" / "midi"
AUDIO = ROOT / "content" / "assets" / "audio"
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
CROSSFADE = 2048  # frames, about 46 ms
PEAK = 0.7        # of full scale, leaving the game's mixer room for the engines
QUALITY = "4"     # oggenc's scale: about 128 kbit/s


def outputs():
    for name, piece in PIECES.items():
        song, beats = compose(piece)
        yield MIDI / f"{name}.mid", song.write(beats)


def loop_frames(piece, beats):
    seconds = beats * 60 / piece["bpm"]
    frames = seconds * RATE
    assert frames == int(frames), "the loop must be a whole number of frames"
    return int(frames)


def seamless_loop(samples, frames):
    """The middle of three rendered copies (interleaved stereo 16-bit), its start crossfaded
    with the continuation of its end."""
    middle = samples[2 * frames:4 * frames]
    after = samples[4 * frames:4 * frames + 2 * CROSSFADE]
    for i in range(2 * CROSSFADE):
        share = (i // 2) / CROSSFADE
        middle[i] = round(after[i] * (1 - share) + middle[i] * share)
    top = max(max(middle), -min(middle))
    gain = PEAK * 32767 / top
    return array.array("h", (round(s * gain) for s in middle))


def render(name, piece, work):
    song, beats = compose(piece, repeats=3)
    frames = loop_frames(piece, beats // 3)
    midi = work / f"{name}.mid"
    midi.write_bytes(song.write(beats + 8))  # a little more, for the crossfade and the tail
    rendered = work / f"{name}_rendered.wav"
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-F",
                    str(rendered), SOUNDFONT, str(midi)], check=True)
    with wave.open(str(rendered)) as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2 and w.getframerate() == RATE
        samples = array.array("h", w.readframes(w.getnframes()))
    loop = work / f"{name}.wav"
    with wave.open(str(loop), "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(seamless_loop(samples, frames).tobytes())
    AUDIO.mkdir(parents=True, exist_ok=True)
    subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-s", "1", "-o",
                    str(AUDIO / f"music_{name}.ogg"), str(loop)], check=True)


def main():
    status = write_or_check(__doc__.splitlines()[0], "make_music.py", outputs())
    if status or "--check" in sys.argv:
        return status
    with tempfile.TemporaryDirectory() as work:
        for name, piece in PIECES.items():
            render(name, piece, pathlib.Path(work))
    return 0


if __name__ == "__main__":
    sys.exit(main())
