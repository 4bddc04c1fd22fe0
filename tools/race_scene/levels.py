"""The championship's levels, one row each: what the race controller, the ranking and the
checkpoint planner read. Adding a level is adding a row here (see content/README.md)."""

from dataclasses import dataclass, field

EARLY_MUSIC = 1   # the levels 1 to 3 music
LATE_MUSIC = 2    # the levels 4 to 6 music
PLAYER = 0        # the player in a grid order; 1 to 3 are the computer cars


@dataclass
class Level:
    laps: int
    rivals: list            # the computer cars racing, in the order their finishes count
    freeze_delays: list     # seconds after each rival's finish until it is frozen
    lap_thresholds: list    # checkpoint counts past which the lap stages switch
    music: int
    grid_order: list = field(default_factory=list)  # first place first
    # How each rival is driven: car -> (share of its car's pace, share of grip kept in hand in
    # bends, chance of a lapse every 100 m). Level 1 is for a first race; by level 6 only clean
    # laps win. From level 3 the grid's back row is its quickest, so the order changes on the
    # road.
    rival_skill: dict = field(default_factory=dict)
    # The catch-up the rivals give up when far ahead of the player and find when far behind, as a
    # share of their pace (at most 0.1; 0 switches it off; none within 30 m of the player), and
    # how far each rival's pace and cornering vary race by race (a share, either way).
    catch_up: float = 0.0
    pace_spread: float = 0.04
    # The menu's level button shows the ad (through the race sequence) before the race.
    ad_before_race: bool = False

    def fields(self):
        return {"laps": self.laps, "rivals": self.rivals, "freezeDelays": self.freeze_delays,
                "lapThresholds": self.lap_thresholds, "musicGroup": self.music,
                "gridOrder": self.grid_order}


# Level L is raced over L laps: level 1 against car 1, level 2 against cars 1 and 3, the others
# against all three.
LEVELS = [
    Level(1, [1], [3.0], [5], EARLY_MUSIC, [1, PLAYER], {1: (0.50, 0.5, 0.12)},
          catch_up=0.06, ad_before_race=True),
    Level(2, [1, 3], [3.0, 4.0], [5, 11], EARLY_MUSIC, [1, 3, PLAYER],
          {1: (0.56, 0.45, 0.10), 3: (0.63, 0.45, 0.10)},
          catch_up=0.05),
    Level(3, [1, 2, 3], [3.2, 3.5, 3.7], [4, 9, 16], EARLY_MUSIC, [2, 1, 3, PLAYER],
          {1: (0.68, 0.4, 0.08), 2: (0.64, 0.4, 0.08), 3: (0.72, 0.4, 0.08)},
          catch_up=0.04),
    Level(4, [1, 2, 3], [3.2, 3.5, 3.8], [5, 11, 18, 24], LATE_MUSIC, [2, 1, 3, PLAYER],
          {1: (0.76, 0.38, 0.06), 2: (0.71, 0.38, 0.06), 3: (0.79, 0.38, 0.06)},
          catch_up=0.03),
    Level(5, [1, 2, 3], [3.2, 3.5, 3.8], [5, 11, 18, 24, 28], LATE_MUSIC, [2, 1, 3, PLAYER],
          {1: (0.82, 0.36, 0.05), 2: (0.77, 0.36, 0.05), 3: (0.86, 0.36, 0.05)},
          catch_up=0.03),
    Level(6, [1, 2, 3], [3.2, 3.5, 3.8], [5, 12, 19, 25, 32, 38], LATE_MUSIC,
          [2, 1, 3, PLAYER],
          {1: (0.88, 0.35, 0.04), 2: (0.84, 0.35, 0.04), 3: (0.925, 0.35, 0.04)},
          catch_up=0.02, ad_before_race=True),
]
