"""The checkpoint proof finds a shorter way to a counted win where one exists, and none where
the rules leave only the laps themselves. Run: python3 -m unittest race_scene.test_checkpoints
from tools/."""

import unittest
from unittest import mock

from race_scene import checkpoints
from race_scene.checkpoints import plan_level, shortest_win
from race_scene.levels import LEVELS, Level

LOOP = 300.0
GRID = -6.0
SPOTS = [50.0, 150.0, 250.0]
LAP = LOOP - GRID  # from the grid over the line and once round
# A loop with a spot every 20 m, as the circuit has.
LONG_LOOP = 1400.0
LONG_SPOTS = [6.0 + 20.0 * i for i in range(68)]


class ShortestWinTest(unittest.TestCase):
    def test_checkpoints_out_of_turn_leave_only_the_laps_driven_forwards(self):
        # rules, laps: the first rule needs every checkpoint, or two of the three, in order.
        for rules, laps in (([2], 1), ([1], 1), ([2, 5], 2)):
            with self.subTest(rules=rules):
                distance, _ = shortest_win(rules, SPOTS, LOOP, GRID)
                self.assertAlmostEqual(distance, LAP + (laps - 1) * LOOP)
        # The whole race the wrong way round meets each checkpoint in turn only once round.
        backwards, _ = shortest_win([2], SPOTS, LOOP, GRID, ways=(-1,))
        self.assertAlmostEqual(backwards, 244.0 + 2 * 200.0 + 250.0)

    def test_a_last_rule_early_in_the_lap_is_won_by_turning_round(self):
        distance, turns = shortest_win([0], SPOTS, LOOP, GRID)
        self.assertAlmostEqual(distance, 6.0 + 2 * 50.0)
        self.assertEqual(turns, [50.0])

    def test_a_re_arm_restarts_the_order_and_counts_the_checkpoint_around_the_car_on_a_new_pass(
            self):
        # The first entry re-arms the set around the car: the first checkpoint counts again
        # once the car has left it and come back, without driving on to the others.
        distance, turns = shortest_win([0, 1], SPOTS, LOOP, GRID)
        self.assertAlmostEqual(distance, 6.0 + 4 * 50.0)
        self.assertEqual(turns, [50.0, 0.0, 50.0])


class PlanTest(unittest.TestCase):
    def test_every_level_of_the_table_is_proven_on_a_long_loop(self):
        for number in range(1, len(LEVELS) + 1):
            with self.subTest(level=number):
                plan = plan_level(number, LONG_SPOTS, LONG_LOOP, -12.0)
                self.assertTrue(plan.proven, plan.summary())
                self.assertGreater(plan.last_at, 0.9)

    def test_a_row_whose_laps_and_thresholds_disagree_is_refused_by_name(self):
        for laps, thresholds in ((2, [5]), (7, [5, 12, 19, 25, 32, 38, 44]), (2, [5, 5]),
                                 (1, [-1])):
            with self.subTest(laps=laps, thresholds=thresholds):
                row = Level(laps, [1], [3.0], thresholds, 1, [1, 0])
                with mock.patch.object(checkpoints, "LEVELS", [row]):
                    with self.assertRaisesRegex(SystemExit, "level 1 has"):
                        plan_level(1, LONG_SPOTS, LONG_LOOP, -12.0)


if __name__ == "__main__":
    unittest.main()
