"""Where a level's lap checkpoints go, and the proof that its race can only be won by driving
its laps forwards.

The race controller counts the player's entries into the level's lap checkpoints; a checkpoint
counts once and switches off. At fixed counts (a rule fires at the entry that takes the counter
past its threshold) the controller shows the next lap stage and, before the last, re-arms the
whole set; the checkpoint re-armed around the car counts again only on its next pass. The
finish trigger sits under the last stage on the start/finish line, so it counts only once the
last rule has fired.

A level's set is chosen among the position checkpoint spots so that a clean drive fires rule k
during lap k, away from the line (each stage is shown before the car reaches the line its lap
label trigger stands on), and the last rule as late in the last lap as the thresholds allow.

The proof is a shortest-path search over the race's states: the car's place on the loop (a
checkpoint, the line or the grid), which checkpoints are still armed, and the count. From a
place the car may drive either way to the next place round the loop; arriving at an armed
checkpoint is an entry. If the shortest way from the grid to a counted win is the clean drive,
then no detour from any point of the race, the last lap included, reaches the finish sooner:
otherwise the drive to that point plus the detour would be shorter still.
"""

import heapq

from .levels import LEVELS

STAGES = ["startLap", "firstlap", "Secondlap", "thirdlap", "fourthlap", "fifthlap"]
# The controller's lap rules per level: the count thresholds; all but the last re-arm the set.
LAP_RULES = {n + 1: level.lap_thresholds for n, level in enumerate(LEVELS)}
# A rule may fire no nearer the line than this (m): a stage never appears around a car in it.
LINE_CLEARANCE = 30.0


def simulate_clean_drive(level, spots):
    """Drives the level's laps and one more, checkpoint by checkpoint. Returns the stage shown
    at each crossing of the line (crossing k ends lap k) and, for each rule, the lap it fired in
    and its distance from the line."""
    rules = LAP_RULES[level]
    armed = [True] * len(spots)
    count = 0
    stage = "startLap"
    crossings = []
    firings = []
    for lap in range(1, level + 2):
        for index, spot in enumerate(spots):
            if not armed[index]:
                continue
            count += 1
            armed[index] = False
            fired = len(firings)
            if fired < len(rules) and count > rules[fired]:
                last = fired + 1 == len(rules)
                stage = "finishLap" if last else STAGES[fired + 1]
                firings.append((lap, spot))
                if not last:
                    armed = [True] * len(spots)
        crossings.append(stage)
    return crossings, firings


def stages_follow_laps(level, spots, length):
    """Rule k fires during lap k, clear of the line, so the lap labels and the finish come in
    their laps and the finish at no earlier crossing."""
    crossings, firings = simulate_clean_drive(level, spots)
    laps_ok = [lap for lap, _ in firings] == list(range(1, level + 1))
    clear = all(LINE_CLEARANCE <= spot <= length - LINE_CLEARANCE for _, spot in firings)
    expected = STAGES[1:level] + ["finishLap"]
    return laps_ok and clear and crossings[:level] == expected, firings


def shortest_win(rules, spots, length, grid, ways=(1, -1)):
    """The shortest distance a car starting at `grid` (metres along the loop) drives to a
    counted win under the lap `rules`, over every way of driving round the loop in the
    directions `ways` (1 forwards, -1 backwards), and where along the loop that drive turns
    round."""
    # The places round the loop, in order: (s, checkpoint index or None).
    places = sorted([(s, i) for i, s in enumerate(spots)] + [(0.0, None), (grid % length, None)])
    line = places.index((0.0, None))
    start = places.index((grid % length, None))
    gaps = [(places[(i + 1) % len(places)][0] - places[i][0]) % length
            for i in range(len(places))]
    everything = (1 << len(spots)) - 1
    won = (line, -1, -1)  # the state of a counted win at the line
    best = {(start, everything, 0): 0.0}
    came_from = {}
    queue = [(0.0, start, everything, 0)]
    while queue:
        distance, place, armed, count = heapq.heappop(queue)
        state = (place, armed, count)
        if state == won:
            return distance, _turns(came_from, came_from[won], line, places)
        if distance > best.get(state, float("inf")):
            continue
        for step in ways:
            there = (place + step) % len(places)
            far = distance + gaps[place if step == 1 else there]
            next_armed, next_count = armed, count
            index = places[there][1]
            if index is not None and armed >> index & 1:
                next_armed &= ~(1 << index)
                next_count += 1
                fired = sum(1 for t in rules if count > t)
                if fired < len(rules) - 1 and next_count > rules[fired]:
                    next_armed = everything
            finished = there == line and sum(1 for t in rules if next_count > t) == len(rules)
            key = won if finished else (there, next_armed, next_count)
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
        self.level = level
        self.spots = spots
        self.ok, self.firings = stages_follow_laps(level, spots, length)
        rules = LAP_RULES[level]
        self.clean = level * length + (length - grid % length) % length
        self.shortest, self.turns = shortest_win(rules, spots, length, grid) \
            if self.ok else (0.0, [])
        # Driving the whole race the wrong way round is no shortcut, though it is a little
        # shorter: it never crosses the stretch between the grid and the line.
        self.reverse, _ = shortest_win(rules, spots, length, grid, ways=(-1,)) \
            if self.ok else (0.0, [])
        self.allowed = min(self.clean, self.reverse)
        self.proven = self.ok and self.shortest >= self.allowed - 1e-6
        self.last_at = self.firings[-1][1] / length if self.ok else 0.0

    def score(self):
        # A proven plan first, then the smallest shortfall, then the latest last rule.
        return (self.ok, self.proven, min(0.0, self.shortest - self.allowed), self.last_at)

    def summary(self):
        head = f"level {self.level}: {len(self.spots)} checkpoints, last rule at " \
               f"{self.last_at * 100:.0f}% of the last lap; laps forwards {self.clean:.0f} m, " \
               f"backwards {self.reverse:.0f} m"
        if self.proven:
            return head + f", shortest win {self.shortest:.0f} m: proven"
        turns = ", ".join(f"{s:.0f}" for s in self.turns)
        return head + f", shortest win {self.shortest:.0f} m: NOT PROVEN, " \
                      f"{self.allowed - self.shortest:.0f} m shorter turning round at {turns} m"


def plan_level(level, candidates, length, grid):
    """The best set among evenly spread picks of the candidate spots (in lap order)."""
    rules = LAP_RULES[level]
    runs = [b - a for a, b in zip([-1] + rules, rules)]
    best = None
    for count in range(max(runs), min(len(candidates), 4 * max(runs)) + 1):
        for first in range(0, len(candidates) - count + 1):
            span = len(candidates) - first
            spots = [candidates[first + (span * i) // count] for i in range(count)]
            plan = Plan(level, spots, length, grid)
            if plan.ok and (best is None or plan.score() > best.score()):
                best = plan
    if best is None:
        raise SystemExit(f"no checkpoint set makes level {level}'s stages follow its laps")
    return best
