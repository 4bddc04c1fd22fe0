"""The checkpoint proof finds a shorter way to a counted win where one exists, and none where
the rules leave only the laps themselves. Run: python3 -m unittest race_scene.test_checkpoints
from tools/."""

import unittest

from race_scene.checkpoints import shortest_win

LOOP = 300.0
GRID = -6.0
SPOTS = [50.0, 150.0, 250.0]


class ShortestWinTest(unittest.TestCase):
    def test_a_rule_that_needs_every_checkpoint_leaves_only_the_lap(self):
        # Three entries: every checkpoint once, so a win is a whole lap either way round.
        forward, turns = shortest_win([2], SPOTS, LOOP, GRID)
        self.assertAlmostEqual(forward, LOOP - 6.0)  # the lap the wrong way round
        self.assertEqual(turns, [])
        ahead, _ = shortest_win([2], SPOTS, LOOP, GRID, ways=(1,))
        self.assertAlmostEqual(ahead, LOOP + 6.0)

    def test_a_rule_met_by_nearby_checkpoints_is_won_by_turning_round(self):
        # Two entries: the last checkpoint behind the grid, then over the line to the first
        # one and back.
        distance, turns = shortest_win([1], SPOTS, LOOP, GRID)
        self.assertAlmostEqual(distance, 44.0 + 100.0 + 50.0)
        self.assertEqual(turns, [250.0, 50.0])

    def test_a_re_armed_set_counts_again_only_after_the_car_leaves_the_checkpoint(self):
        # The first entry fires a rule that re-arms the set around the car: the checkpoint it
        # is in counts only once the car has left it and come back.
        distance, turns = shortest_win([0, 1], SPOTS, LOOP, GRID)
        self.assertAlmostEqual(distance, 44.0 + 2 * 44.0 + 50.0)
        self.assertEqual(turns, [250.0, 294.0, 250.0])


if __name__ == "__main__":
    unittest.main()
