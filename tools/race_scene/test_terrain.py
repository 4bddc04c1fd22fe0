"""The land round the lake hides the water outside the loop, stays under the drawn ground by the
road and under the water inside the loop. Run: python3 -m unittest race_scene.test_terrain from
tools/."""

import math
import unittest

from race_scene.circuit import LEFT_EDGE, RIGHT_EDGE, WATER_LEVEL, Circuit
from race_scene.terrain import Terrain
from race_scene.track import GRASS_LIFT, WALL_THICKNESS
from race_scene.visuals import LAND_BEYOND


def _inside(points, x, z):
    """Whether (x, z) lies inside the closed centre line, by counting crossings."""
    crossings = 0
    for (ax, az), (bx, bz) in zip(points, points[1:] + points[:1]):
        if (az > z) != (bz > z) and x < ax + (z - az) * (bx - ax) / (bz - az):
            crossings += 1
    return crossings % 2 == 1


class TerrainTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.circuit = Circuit()
        cls.terrain = Terrain(cls.circuit)

    def samples(self):
        """(x, z, height, distance to the centre line, road height there, inside the loop) of
        every third grid point each way."""
        points = self.circuit.points
        for j in range(0, self.terrain.count, 3):
            for i in range(0, self.terrain.columns, 3):
                x, z = self.terrain.point(i, j)
                index = min(range(len(points)), key=lambda k: math.dist((x, z), points[k]))
                yield (x, z, self.terrain.rows[j][i], math.dist((x, z), points[index]),
                       self.circuit.height(self.circuit.cumulative[index]),
                       _inside(points, x, z))

    def test_land_hides_the_water_outside_the_loop_and_the_ground_by_the_road(self):
        beyond_wall = RIGHT_EDGE + WALL_THICKNESS
        checked = {"outside": 0, "by the road": 0, "lake": 0}
        for x, z, height, distance, road, inside in self.samples():
            where = f"at ({x:.0f}, {z:.0f}), {distance:.0f} m from the road"
            if distance < RIGHT_EDGE + LAND_BEYOND:
                # Under the road, the run-off and the flat land where the scenery stands.
                self.assertLess(height, road + GRASS_LIFT, where)
                checked["by the road"] += 1
            if inside and distance > LEFT_EDGE:
                self.assertLess(height, WATER_LEVEL, f"the lake bed {where}")
                checked["lake"] += 1
            if not inside and distance > beyond_wall:
                self.assertGreater(height, WATER_LEVEL, f"open water {where}")
                checked["outside"] += 1
        # Every kind of place was looked at.
        for kind, count in checked.items():
            self.assertGreater(count, 10, kind)


if __name__ == "__main__":
    unittest.main()
