"""The game's three pieces of music, written out as sections of chords, grooves and melodies.

Levels 1 to 3: "Lakeside Sprint", A minor at 128 beats a minute, 40 bars (75 s): synth bass,
driving rock drums, guitar, pad and a square lead. Levels 4 to 6: "Redline", E minor at 150, 48
bars (76.8 s): four-on-the-floor drums with sixteenth hats, distorted power chords, a sawtooth
lead over synth strings. Free drive: "Open Road", D major at 100, 28 bars (67.2 s): a relaxed
groove of electric piano, finger bass and alto sax. Menu and garage: "Paddock", C major at 90,
24 bars (64 s): an easy-going vibraphone tune over electric piano and a soft pad.
"""

from music import arrange
from music.midi import Song

BASS, CHORDS, PAD, ARP, LEAD = 0, 1, 2, 3, 4

SPRINT_VERSE = [
    "A4:.5 C5:.5 E5:1 D5:.5 C5:.5 A4:1", "F4:.5 A4:.5 C5:1.5 A4:.5 C5:1",
    "E5:.5 G5:.5 E5:.5 D5:.5 C5:1 G4:1", "B4:1 D5:1 G5:1.5 r:.5",
    "A4:.5 C5:.5 E5:1 G5:.5 E5:.5 D5:1", "C5:.5 D5:.5 C5:1 A4:1 F4:1",
    "G4:.5 B4:.5 D5:1 E5:.5 D5:.5 B4:1", "D5:2 B4:1 r:1",
]
SPRINT_CHORUS = [
    "A5:1 G5:.5 F5:.5 E5:1 C5:1", "D5:.5 E5:.5 G5:1 B4:1 D5:1",
    "E5:1.5 G5:.5 B5:1 G5:1", "A5:3 r:1",
    "A5:1 G5:.5 F5:.5 E5:1 F5:1", "G5:1 F5:.5 E5:.5 D5:1 B4:1",
    "C5:.5 D5:.5 E5:1 A5:1 G5:1", "A5:2 E5:1 r:1",
]
REDLINE_VERSE = [
    "E5:.75 E5:.25 G5:.5 B5:.5 A5:.5 G5:.5 F#5:.5 E5:.5", "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1",
    "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1", "F#5:1.5 E5:.5 D5:1 A4:1",
    "B4:.5 E5:.5 G5:.5 B5:.5 C6:.5 B5:.5 G5:1", "C6:.75 B5:.25 A5:.5 G5:.5 E5:1 G5:1",
    "F#5:.5 A5:.5 D6:1 C6:.5 A5:.5 F#5:1", "D#5:1 F#5:1 B5:1.5 r:.5",
]
REDLINE_CHORUS = [
    "G5:1 E5:.5 G5:.5 C6:1.5 B5:.5", "A5:1 F#5:.5 A5:.5 D6:1.5 C6:.5",
    "B5:1.5 G5:.5 E5:1 G5:1", "B5:3 r:1",
    "G5:1 E5:.5 G5:.5 C6:1 E6:1", "D6:1 C6:.5 B5:.5 A5:1 F#5:1",
    "F#5:1 A5:1 D#6:1 B5:1", "B5:2 A5:1 F#5:1",
]
ROAD_A = [
    "F#5:1.5 E5:.5 D5:1 A4:1", "C#5:1 E5:1 A5:1.5 G5:.5",
    "F#5:1.5 D5:.5 B4:1 D5:1", "G5:1 F#5:.5 E5:.5 D5:2",
    "F#5:1.5 E5:.5 D5:1 F#5:1", "E5:1.5 C#5:.5 A4:1 E5:1",
    "D5:1 B4:1 D5:1 G5:1", "E5:3 r:1",
]
ROAD_B = [
    "B5:1 A5:.5 F#5:.5 D5:1 F#5:1", "G5:1.5 F#5:.5 E5:1 D5:1",
    "F#5:1 A5:1 D6:1.5 C#6:.5", "C#6:1 B5:.5 A5:.5 E5:2",
    "D5:1 F#5:1 B5:1 A5:1", "G5:1 B5:1 D6:1 B5:1",
    "G5:1.5 F#5:.5 E5:1 G5:1", "A5:2 C#5:1 E5:1",
]

PADDOCK_A = [
    "E5:1 G5:1 C6:1.5 B5:.5", "B5:1 A5:.5 G5:.5 D5:2",
    "C5:1 E5:1 A5:1.5 G5:.5", "F5:1 E5:.5 D5:.5 C5:2",
    "E5:1 G5:1 C6:1 D6:1", "D6:1.5 B5:.5 G5:2",
    "A5:1 G5:.5 E5:.5 C5:1 E5:1", "D5:3 r:1",
]
PADDOCK_B = [
    "A5:1.5 G5:.5 E5:1 C5:1", "F5:1 A5:1 C6:2",
    "G5:1.5 F5:.5 E5:1 C5:1", "D5:1 E5:1 G5:2",
    "A5:1 C6:1 E6:1.5 D6:.5", "C6:1 A5:1 F5:2",
    "E5:1 G5:1 C6:1 B5:1", "C6:3 r:1",
]


def section(chords, groove, bass_line, comping=None, pad=False, arp=False, tune=None,
            fill=True, octave=0):
    return {"chords": chords.split(), "groove": groove, "bass": bass_line, "comping": comping,
            "pad": pad, "arp": arp, "tune": tune, "fill": fill, "octave": octave}


PIECES = {
    "levels_1_3": {
        "bpm": 128,
        "programs": {BASS: (38, 110, 64, 20), CHORDS: (29, 70, 44, 40), PAD: (89, 72, 84, 70),
                     ARP: (81, 52, 90, 60), LEAD: (80, 92, 64, 60)},
        "power": True,
        "sections": [
            section("Am F C G", "pulse", "whole", pad=True),
            section("Am F C G Am F G G", "rock", "octaves", "chug", tune=SPRINT_VERSE),
            section("F G Em Am F G Am Am", "rock", "octaves", "chug", pad=True,
                    tune=SPRINT_CHORUS),
            section("Am F C G", "half", "whole", pad=True, arp=True),
            section("Am F C G Am F G G", "rock", "octaves", "chug", arp=True, tune=SPRINT_VERSE),
            section("F G Em Am F G Am Am", "rock", "octaves", "chug", pad=True, arp=True,
                    tune=SPRINT_CHORUS, octave=12),
        ],
    },
    "levels_4_6": {
        "bpm": 150,
        "programs": {BASS: (39, 112, 64, 15), CHORDS: (30, 78, 40, 35), PAD: (50, 70, 88, 70),
                     ARP: (81, 50, 30, 60), LEAD: (81, 96, 70, 55)},
        "power": True,
        "sections": [
            section("Em Em C D", "pulse", "eighths", "chug"),
            section("Em C G D Em C D B7", "drive", "eighths", "chug", tune=REDLINE_VERSE),
            section("C D Em Em C D B7 B7", "drive", "octaves", "chug", pad=True,
                    tune=REDLINE_CHORUS),
            section("Em C G D Em C D B7", "drive", "eighths", "chug", arp=True,
                    tune=REDLINE_VERSE),
            section("Am C D B7", "half", "whole", pad=True, arp=True),
            section("C D Em Em C D B7 B7", "drive", "octaves", "chug", pad=True,
                    tune=REDLINE_CHORUS),
            section("C D Em Em C D B7 B7", "drive", "octaves", "chug", pad=True, arp=True,
                    tune=REDLINE_CHORUS, octave=-12),
        ],
    },
    "free_mode": {
        "bpm": 100,
        "programs": {BASS: (33, 108, 64, 25), CHORDS: (4, 84, 54, 50), PAD: (89, 58, 74, 70),
                     ARP: (11, 56, 84, 70), LEAD: (65, 90, 64, 60)},
        "power": False,
        "sections": [
            section("Dmaj7 A Bm G", "ride", "whole", "comp", pad=True),
            section("D A Bm G D A G A", "light", "groove", "comp", tune=ROAD_A),
            section("Bm G D A Bm G Em A", "light", "groove", "comp", pad=True, arp=True,
                    tune=ROAD_B),
            section("D A Bm G D A G A", "light", "groove", "comp", arp=True, tune=ROAD_A),
        ],
    },
    "menu": {
        "bpm": 90,
        "programs": {BASS: (33, 96, 64, 30), CHORDS: (4, 80, 50, 55), PAD: (89, 64, 78, 80),
                     ARP: (46, 50, 90, 70), LEAD: (11, 96, 64, 70)},
        "power": False,
        "sections": [
            section("C G Am F", "ride", "whole", "comp", pad=True, fill=False),
            section("C G Am F C G F G", "light", "groove", "comp", tune=PADDOCK_A),
            section("Am F C G Am F G C", "light", "groove", "comp", pad=True, arp=True,
                    tune=PADDOCK_B),
            section("F G Em Am", "ride", "whole", "hold", pad=True, arp=True, fill=False),
        ],
    },
}


def bars(piece):
    return sum(len(s["chords"]) for s in piece["sections"])


def compose(piece, repeats=1):
    """The piece as a Song, played `repeats` times back to back."""
    song = Song(piece["bpm"])
    for channel, (program, volume, pan, reverb) in piece["programs"].items():
        song.program(channel, program, volume, pan, reverb)
    bar = 0
    for _ in range(repeats):
        for part in piece["sections"]:
            count = len(part["chords"])
            for i, chord in enumerate(part["chords"]):
                last = i == count - 1
                arrange.drums(song, bar, part["groove"], crash=i == 0 and part["groove"] != "pulse",
                              fill=last and part["fill"] and count > 4)
                arrange.bass(song, BASS, bar, chord, part["bass"])
                if part["comping"]:
                    arrange.chords(song, CHORDS, bar, chord, part["comping"], 52, 84,
                                   power=piece["power"])
                if part["pad"]:
                    arrange.chords(song, PAD, bar, chord, "hold", 60, 70)
                if part["arp"]:
                    arrange.arpeggio(song, ARP, bar, chord, 64, 80)
                if part["tune"]:
                    arrange.melody(song, LEAD, bar, part["tune"][i], 100, part["octave"])
                bar += 1
    return song, 4 * bar
