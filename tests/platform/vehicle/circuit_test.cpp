#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/vehicle/circuit_progress.h"
#include "platform/vehicle/circuit_route.h"
#include "test_track.h"

namespace lakerace {
namespace {

using testing::Oval;

// A 10 m square: start at the origin, then along +X, +Z, -X and back.
CircuitRoute square() {
    return CircuitRoute({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
}

void expect_near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(CircuitRouteTest, DistanceRunsRoundTheClosedLoopFromTheFirstWaypoint) {
    CircuitRoute route = square();
    ASSERT_TRUE(route.valid());
    EXPECT_FLOAT_EQ(route.length(), 40.0f);
    expect_near(route.point_at(15.0f), {10, 0, 5});
    expect_near(route.point_at(35.0f), {0, 0, 5});  // the closing side, back to the start
    // Distances outside the loop wrap at its length of 40: 55 means 15, and -5 below means 35.
    expect_near(route.point_at(55.0f), {10, 0, 5});
    expect_near(route.point_at(-5.0f), {0, 0, 5});
    expect_near(route.direction_at(25.0f), {-1, 0, 0});
    // The difference is signed and takes the shorter way round: from 38 to 2 is 4 m on over the
    // start, not 36 m back.
    EXPECT_FLOAT_EQ(route.difference(38.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(route.difference(2.0f, 38.0f), -4.0f);
}

TEST(CircuitRouteTest, TooFewDistinctWaypointsMakeNoRoute) {
    EXPECT_FALSE(CircuitRoute(std::vector<glm::vec3>{}).valid());
    EXPECT_FALSE(CircuitRoute({{1, 0, 1}}).valid());
    // Points 1 mm apart count as one, which leaves a single waypoint and so no loop.
    EXPECT_FALSE(CircuitRoute({{1, 0, 1}, {1, 0, 1.001f}}).valid());
    // The doubled first point collapses into one, and the last point goes because it equals the
    // first and the loop closes by itself: five points leave three.
    CircuitRoute doubled({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0}});
    EXPECT_EQ(doubled.waypoint_count(), 3u);
}

TEST(CircuitRouteTest, NearestDistanceFindsTheClosestPointOfTheLoop) {
    CircuitRoute route = square();
    EXPECT_FLOAT_EQ(route.nearest_distance({4, 0, -3}), 4.0f);
    EXPECT_FLOAT_EQ(route.nearest_distance({12, 1, 7}), 17.0f);
    EXPECT_FLOAT_EQ(route.nearest_distance({-2, 0, 8}), 32.0f);
}

TEST(CircuitRouteTest, ASearchNearTheLastPlaceKeepsToThatStretchWhereTheLoopPassesClose) {
    // A hairpin: the way out and the way back run 2 m apart.
    CircuitRoute hairpin({{0, 0, 0}, {50, 0, 0}, {50, 0, 2}, {0, 0, 2}});
    glm::vec3 between(20, 0, 1.1f);  // a little nearer the way back
    // At x = 20 the way out is at distance 20 and 1.1 m off; the way back is at 50 + 2 + 30 = 82
    // and 0.9 m off, so the whole-loop search picks 82.
    EXPECT_NEAR(hairpin.nearest_distance(between), 82.0f, 1e-3f);
    // A window of 25 around 18 reaches from -7 to 43, which shuts out 82 although it is nearer.
    EXPECT_NEAR(hairpin.nearest_distance(between, 18.0f, 25.0f), 20.0f, 1e-3f);
}

TEST(CircuitRouteTest, ASearchNearTheLastPlaceReachesOverTheStartOfTheLoop) {
    // A hairpin that starts halfway along its way out (distances 79..104 and 0..25), 2 m from
    // its way back (27..77).
    CircuitRoute hairpin({{25, 0, 0}, {50, 0, 0}, {50, 0, 2}, {0, 0, 2}, {0, 0, 0}});
    ASSERT_FLOAT_EQ(hairpin.length(), 104.0f);
    struct Case {
        const char* what;
        glm::vec3 position;
        float near;
        float window;
        float expected;
    };
    // At x = 20 the way out is at 79 + 20 = 99 and the way back at 27 + 30 = 57, which is nearer.
    // Around 2 with a window of 10 the search covers 92 to 104 and 0 to 12, so it finds 99. The
    // last case covers 35 to 45 yet expects 57: the answer is not clamped to the window's edge.
    const Case cases[] = {
        {"back over the start", {20, 0, 1.2f}, 2.0f, 10.0f, 99.0f},
        {"on over the start", {28, 0, 1.2f}, 98.0f, 10.0f, 3.0f},
        {"its own stretch, the way back", {20, 0, 1.2f}, 60.0f, 10.0f, 57.0f},
        {"a window of half the loop or more", {20, 0, 1.2f}, 2.0f, 60.0f, 57.0f},
        {"nothing within the window", {20, 0, 1.2f}, 40.0f, 5.0f, 57.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(hairpin.nearest_distance(c.position, c.near, c.window), c.expected, 1e-3f)
            << c.what;
    }
}

// The nearest point as a reading of every segment in order finds it: the first of the nearest
// that lies within the window, or of all of them when none does.
float nearest_by_reading_all(const std::vector<glm::vec3>& points, const CircuitRoute& route,
                             glm::vec3 position, float near, float window) {
    float best = 0.0f;
    float best_gap = std::numeric_limits<float>::max();
    for (bool windowed : {true, false}) {
        float start = 0.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            const glm::vec3 a = points[i];
            const glm::vec3 ab = points[(i + 1) % points.size()] - a;
            const float t = std::clamp(glm::dot(position - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            const float along = route.wrap(start + t * glm::length(ab));
            start += glm::length(ab);
            if (windowed && std::abs(route.difference(near, along)) > window)
                continue;
            const float gap = glm::distance(position, a + ab * t);
            if (gap < best_gap) {
                best_gap = gap;
                best = along;
            }
        }
        if (best_gap < std::numeric_limits<float>::max())
            break;
    }
    return best;
}

TEST(CircuitRouteTest, ANearestSearchFindsWhatReadingEverySegmentFinds) {
    // An oval with a hairpin pushed into one straight: segments short and long, ties at every
    // waypoint, and stretches of the loop close to each other.
    Oval oval{.straight = 40.0f, .radius = 20.0f, .waypoints = 48};
    std::vector<glm::vec3> points;
    for (int i = 0; i < oval.waypoints; ++i) {
        glm::vec3 p = oval.point_at(oval.length() * static_cast<float>(i) / 48.0f);
        if (i == 3)
            p.z = 12.0f;
        points.push_back(p);
    }
    const CircuitRoute route(points);
    ASSERT_EQ(route.waypoint_count(), points.size());
    for (float window : {3.0f, 25.0f, 80.0f, 1000.0f}) {
        for (float near = 0.0f; near < route.length(); near += 7.3f) {
            for (float x = -45.0f; x <= 45.0f; x += 2.5f) {
                for (float z = -25.0f; z <= 25.0f; z += 2.5f) {
                    const glm::vec3 at(x, 0.5f, z);
                    ASSERT_EQ(route.nearest_distance(at, near, window),
                              nearest_by_reading_all(points, route, at, near, window))
                        << "at " << x << ", " << z << " near " << near << " within " << window;
                }
            }
        }
    }
}

TEST(CircuitRouteTest, CurvatureIsOneOverTheRadiusInTheBendsAndNoneOnTheStraights) {
    Oval oval{.straight = 40.0f, .radius = 20.0f, .waypoints = 64};
    std::vector<glm::vec3> points;
    for (int i = 0; i < oval.waypoints; ++i)
        points.push_back(oval.point_at(oval.length() * i / oval.waypoints));
    CircuitRoute route(points);
    // Distance 0 is the middle of a straight, so half a straight and half of a half circle give 20
    // + 31.4 = 51.4 m.
    float bend_middle = oval.straight * 0.5f + 3.14159f * oval.radius * 0.5f;
    EXPECT_NEAR(route.curvature_at(bend_middle, 8.0f), 1.0f / oval.radius, 0.1f / oval.radius);
    EXPECT_NEAR(route.curvature_at(0.0f, 8.0f), 0.0f, 1e-3f);
}

// Laps counted while a car moves along the square through the given distances along the loop
// (as travelled, so 45 is a lap and 5 metres on).
int laps_for(const std::vector<float>& path, float start) {
    CircuitRoute route = square();
    CircuitProgress progress;
    progress.begin(route, route.point_at(start));
    int laps = 0;
    float at = start;
    for (float next : path) {
        // In steps of a metre, as a car moves from one physics step to the next.
        float way = next > at ? 1.0f : -1.0f;
        // The position carries over from one entry of the path to the next, so {-6, 6} backs up
        // first and then drives on from there. Going from 2 to 42 makes 40 updates.
        for (; std::abs(next - at) >= 1.0f; at += way)
            laps += progress.update(route, route.point_at(at + way));
    }
    return laps;
}

struct LapCase {
    const char* name;
    float start;
    std::vector<float> path;
    int laps;
};

class LapCountTest : public ::testing::TestWithParam<LapCase> {};

TEST_P(LapCountTest, CountsEachNewLapPastTheStartLine) {
    EXPECT_EQ(laps_for(GetParam().path, GetParam().start), GetParam().laps);
}

// A lap counts at 40, 80 and 120, so 125 gives three. Passing 0 from behind merely begins the
// first lap, hence no lap from -3 to 1 and one from -3 to 41. Rocking crosses 40 forwards three
// times but counts once.
INSTANTIATE_TEST_SUITE_P(
    Moves, LapCountTest,
    ::testing::Values(
        LapCase{"NotYetRound", 2.0f, {39.0f}, 0}, LapCase{"OnceRound", 2.0f, {42.0f}, 1},
        LapCase{"ThreeTimesRound", 2.0f, {125.0f}, 3},
        LapCase{"FromJustBehindTheStart", -3.0f, {1.0f}, 0},
        LapCase{"FromJustBehindTheStartOnceRound", -3.0f, {41.0f}, 1},
        LapCase{"ReversingOverTheStart", 2.0f, {-6.0f}, 0},
        LapCase{"ReversingOverTheStartAndBack", 2.0f, {-6.0f, 6.0f}, 0},
        LapCase{"RockingOverTheLineAfterALap", 2.0f, {42.0f, 38.0f, 42.0f, 38.0f, 43.0f}, 1},
        LapCase{"ReversedAwayThenRound", 2.0f, {-20.0f, 42.0f}, 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lakerace
