"""Where a level's lap checkpoints go, and the proof that its race can only be won by driving
its laps forwards.

The race controller counts the player's entries into the level's lap checkpoints. A checkpoint
counts only in its turn, when every one before it in the set's order is already switched off,
and then switches off; an entry out of turn counts nothing and leaves it armed. At fixed counts
(a rule fires at the entry that takes the counter past its threshold) the controller shows the
next lap stage and, before the last, re-arms the whole set, which restarts the order at its
first checkpoint; the checkpoint re-armed around the car counts again only on its next pass.
The finish trigger sits under the last stage on the start/finish line, so it counts only once
the last rule has fired.

So each arming is a run of entries from the set's first checkpoint on: rule k fires at
checkpoint (threshold k - threshold k-1) of the set. The set is laid in lap order: the
checkpoints at which a rule fires, and those after them, sit late in the lap, clear of the line
(each stage is shown before the car reaches the line its lap label trigger stands on); the ones
before them spread over the rest of the lap from just past the line.

The proof is a shortest-path search over the race's states: the car's place on the loop (a
checkpoint, the line or the grid), the set's next checkpoint, and the count. From a place the car
may drive either way to the next place round the loop; arriving at the next checkpoint is an
entry. If the shortest way from the grid to a counted win is the clean drive, then no detour
from any point of the race, the last lap included, reaches the finish sooner: otherwise the
drive to that point plus the detour would be shorter still.
"""

import heapq

from .levels import LEVELS

STAGES = ["startLap", "firstlap", "Secondlap", "thirdlap", "fourthlap", "fifthlap"]
# A rule may fire no nearer the line than this (m): a stage never appears around a car in it.
LINE_CLEARANCE = 30.0


def runs(rules):
    """The entries of each arming: rule k fires at this checkpoint of the set, counted from 1."""
    return [b - a for a, b in zip([-1] + rules, rules)]


def enter(rules, size, following, count, index):
    """The set's next checkpoint and the count after an entry into checkpoint `index`, and
    whether the entry fired a rule."""
    if index != following:
        return following, count, False
    fired = sum(1 for t in rules if count > t)
    count += 1
    if fired < len(rules) and count > rules[fired]:
        # Every rule but the last re-arms the set.
        return (0 if fired + 1 < len(rules) else size), count, True
    return following + 1, count, False


def simulate_clean_drive(row, spots):
    """Drives the level's laps and one more, checkpoint by checkpoint. Returns the stage shown
    at each crossing of the line (crossing k ends lap k) and, for each rule, the lap it fired in
    and its distance from the line."""
    rules = row.lap_thresholds
    following, count = 0, 0
    stage = "startLap"
    crossings = []
    firings = []
    for lap in range(1, row.laps + 2):
        for index, spot in enumerate(spots):
            following, count, fired = enter(rules, len(spots), following, count, index)
            if fired:
                last = len(firings) + 1 == len(rules)
                stage = "finishLap" if last else STAGES[len(firings) + 1]
                firings.append((lap, spot))
        crossings.append(stage)
    return crossings, firings


def stages_follow_laps(row, spots, length):
    """Rule k fires during lap k, clear of the line, so the lap labels and the finish come in
    their laps and the finish at no earlier crossing."""
    crossings, firings = simulate_clean_drive(row, spots)
    laps_ok = [lap for lap, _ in firings] == list(range(1, row.laps + 1))
    clear = all(LINE_CLEARANCE <= spot <= length - LINE_CLEARANCE for _, spot in firings)
    expected = STAGES[1:row.laps] + ["finishLap"]
    return laps_ok and clear and crossings[:row.laps] == expected, firings


def shortest_win(rules, spots, length, grid, ways=(1, -1)):
    """The shortest distance a car starting at `grid` (metres along the loop) drives to a
    counted win under the lap `rules`, over every way of driving round the loop in the
    directions `ways` (1 forwards, -1 backwards), and where along the loop that drive turns
    round."""
    # The places round the loop, in order: (s, checkpoint index or None).
    places = sorted([(s, i) for i, s in enumerate(spots)] + [(0.0, None), (grid % length, None)],
                    key=lambda place: place[0])
    line = places.index((0.0, None))
    start = places.index((grid % length, None))
    gaps = [(places[(i + 1) % len(places)][0] - places[i][0]) % length
            for i in range(len(places))]
    won = (line, -1, -1)  # the state of a counted win at the line
    best = {(start, 0, 0): 0.0}
    came_from = {}
    queue = [(0.0, start, 0, 0)]
    while queue:
        distance, place, following, count = heapq.heappop(queue)
        state = (place, following, count)
        if state == won:
            return distance, _turns(came_from, came_from[won], line, places)
        if distance > best.get(state, float("inf")):
            continue
        for step in ways:
            there = (place + step) % len(places)
            far = distance + gaps[place if step == 1 else there]
            next_following, next_count = following, count
            index = places[there][1]
            if index is not None:
                next_following, next_count, _ = enter(rules, len(spots), following, count, index)
            finished = there == line and sum(1 for t in rules if next_count > t) == len(rules)
            key = won if finished else (there, next_following, next_count)
            if far < best.get(key, float("inf")):
                best[key] = far
                came_from[key] = state
                heapq.heappush(queue, (far, *key))
    return float("inf"), []


def _turns(came_from, state, last, places):
    """The places (metres along the loop) where a drive ending state -> last turns round."""
    route = [last, state[0]]
    while state in came_from:
        state = came_from[state]
        route.append(state[0])
    route.reverse()
    return [places[b][0] for a, b, c in zip(route, route[1:], route[2:]) if a == c]


class Plan:
    """A level's checkpoint set, how the clean drive fires its rules, and the proof."""

    def __init__(self, level, spots, length, grid):
        row = LEVELS[level - 1]
        self.level = level
        self.spots = spots
        self.ok, self.firings = stages_follow_laps(row, spots, length)
        self.clean = row.laps * length + (length - grid % length) % length
        self.shortest, self.turns = shortest_win(row.lap_thresholds, spots, length, grid) \
            if self.ok else (0.0, [])
        self.proven = self.ok and self.shortest >= self.clean - 1e-6
        self.last_at = self.firings[-1][1] / length if self.ok else 0.0

    def summary(self):
        head = f"level {self.level}: {len(self.spots)} checkpoints, last rule at " \
               f"{self.last_at * 100:.0f}% of the last lap; laps forwards {self.clean:.0f} m"
        if not self.ok:
            return head + ": NOT PROVEN, its rules do not fire one a lap clear of the line"
        if self.proven:
            return head + f", shortest win {self.shortest:.0f} m: proven"
        turns = ", ".join(f"{s:.0f}" for s in self.turns)
        return head + f", shortest win {self.shortest:.0f} m: NOT PROVEN, " \
                      f"{self.clean - self.shortest:.0f} m shorter turning round at {turns} m"


def plan_level(level, candidates, length, grid):
    """The level's set among the candidate spots (in lap order from the line): from the first
    checkpoint at which a rule fires on, on the last spots clear of the line; the ones before
    spread evenly from the first spot."""
    row = LEVELS[level - 1]
    arming = runs(row.lap_thresholds)
    if not 1 <= row.laps <= len(STAGES) or len(arming) != row.laps or min(arming) < 1:
        raise SystemExit(f"make_race_scene.py: level {level} has {row.laps} laps and the lap "
                         f"thresholds {row.lap_thresholds}; a level has 1 to {len(STAGES)} laps "
                         "and a threshold for each, rising from 0 or more")
    size, firing = max(arming), min(arming)
    usable = [s for s in candidates if s <= length - LINE_CLEARANCE]
    tail = usable[len(usable) - (size - firing + 1):]
    head = usable[:len(usable) - len(tail)]
    before = [head[len(head) * i // (firing - 1)] for i in range(firing - 1)]
    return Plan(level, before + tail, length, grid)
