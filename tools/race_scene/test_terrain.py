"""The land round the lake hides the water outside the loop, stays under the drawn ground by the
road and under the water inside the loop. Run: python3 -m unittest race_scene.test_terrain from
tools/."""

import math
import unittest

from race_scene.circuit import LEFT_EDGE, RIGHT_EDGE, WATER_LEVEL, Circuit
from race_scene.terrain import CELL, Terrain
from race_scene.track import GRASS_LIFT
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
        """(x, z, lowest and highest drawn height, distance to the centre line, road height
        there, inside the loop) at points in and on each cell near the road and every third
        cell each way further out. Each cell is two triangles split along one diagonal or the
        other; the bounds hold for either."""
        points = self.circuit.points
        rows = self.terrain.rows
        near = RIGHT_EDGE + LAND_BEYOND + CELL
        xs, zs = [p[0] for p in points], [p[1] for p in points]
        for j in range(self.terrain.count - 1):
            for i in range(self.terrain.columns - 1):
                x, z = self.terrain.point(i, j)
                by_road = (min(xs) - near < x < max(xs) + near and
                           min(zs) - near < z < max(zs) + near)
                if not by_road and (i % 3 or j % 3):
                    continue
                h00, h10, h01, h11 = rows[j][i], rows[j][i + 1], rows[j + 1][i], rows[j + 1][i + 1]
                for u, v in ((0, 0), (1 / 3, 1 / 3), (2 / 3, 1 / 3), (1 / 3, 2 / 3),
                             (2 / 3, 2 / 3)):
                    x, z = self.terrain.point(i + u, j + v)
                    # Split from (i, j) to (i + 1, j + 1), then from (i + 1, j) to (i, j + 1).
                    one = h00 + (h10 - h00) * u + (h11 - h10) * v if u >= v else \
                        h00 + (h11 - h01) * u + (h01 - h00) * v
                    other = h00 + (h10 - h00) * u + (h01 - h00) * v if u + v <= 1 else \
                        h11 + (h11 - h01) * (u - 1) + (h11 - h10) * (v - 1)
                    index = min(range(len(points)), key=lambda k: math.dist((x, z), points[k]))
                    yield (x, z, min(one, other), max(one, other),
                           math.dist((x, z), points[index]),
                           self.circuit.height(self.circuit.cumulative[index]),
                           _inside(points, x, z))

    def test_land_hides_the_water_outside_the_loop_and_stays_under_the_ground_by_the_road(self):
        flat_land = RIGHT_EDGE + LAND_BEYOND
        checked = {"outside": 0, "by the road": 0, "lake": 0}
        for x, z, low, high, distance, road, inside in self.samples():
            where = f"at ({x:.0f}, {z:.0f}), {distance:.0f} m from the road"
            if distance < flat_land:
                # Under the road, the run-off and the flat land where the scenery stands.
                self.assertLess(high, road + GRASS_LIFT, where)
                checked["by the road"] += 1
            if inside and distance > LEFT_EDGE:
                self.assertLess(high, WATER_LEVEL, f"the lake bed {where}")
                checked["lake"] += 1
            if not inside and distance > flat_land:
                self.assertGreater(low, WATER_LEVEL, f"open water {where}")
                checked["outside"] += 1
        # Every kind of place was looked at.
        for kind, count in checked.items():
            self.assertGreater(count, 10, kind)


if __name__ == "__main__":
    unittest.main()
