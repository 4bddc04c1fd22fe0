// Rotations written as degrees: the angles read back from a rotation give the same rotation,
// and the angle between two rotations is the smallest turn, whatever the sign of the quaternion.
#include <gtest/gtest.h>

#include "platform/core/transform.h"

namespace lakerace {
namespace {

TEST(EulerDegrees, ReadBackTheAnglesARotationWasMadeFrom) {
    const glm::vec3 cases[] = {
        {0, 0, 0}, {0, -50, 0}, {30, 45, -60}, {-89, 170, 10}, {10, -179, 179},
    };
    for (glm::vec3 degrees : cases) {
        SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
        glm::dvec3 back = euler_degrees(euler_rotation(degrees));
        EXPECT_NEAR(back.x, degrees.x, 1e-3);
        EXPECT_NEAR(back.y, degrees.y, 1e-3);
        EXPECT_NEAR(back.z, degrees.z, 1e-3);
    }
}

TEST(EulerDegrees, StraightUpPutsTheTurnOnY) {
    // At x = 90 a turn about y and one about z are the same turn.
    glm::quat rotation = euler_rotation({90, 20, 30});
    glm::dvec3 back = euler_degrees(rotation);
    EXPECT_NEAR(back.x, 90.0, 1e-3);
    EXPECT_NEAR(back.z, 0.0, 1e-9);
    EXPECT_LT(degrees_between(euler_rotation(glm::vec3(back)), rotation), 1e-3);
}

TEST(DegreesBetween, IsTheSmallestTurn) {
    const struct {
        glm::quat a, b;
        double degrees;
    } cases[] = {
        {euler_rotation({0, 10, 0}), euler_rotation({0, 10, 0}), 0.0},
        {euler_rotation({0, 0, 0}), euler_rotation({0, -350, 0}), 10.0},
        {euler_rotation({0, 170, 0}), euler_rotation({0, -170, 0}), 20.0},
        {euler_rotation({0, 0, 0}), euler_rotation({90, 0, 0}), 90.0},
        {euler_rotation({0, 0, 0}), euler_rotation({0, 180, 0}), 180.0},
        // The same rotation, written with the opposite sign.
        {euler_rotation({0, 40, 0}), -euler_rotation({0, 40, 0}), 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(degrees_between(c.a, c.b), c.degrees, 1e-3);
    }
}

}  // namespace
}  // namespace lakerace
