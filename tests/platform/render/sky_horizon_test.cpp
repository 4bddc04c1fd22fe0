// The screen split at the horizon, for cameras that look level, down, up and rolled.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/sky_horizon.h"

namespace lakerace {
namespace {

constexpr float kFieldOfView = 60.0f;  // degrees, vertical
constexpr float kAspect = 16.0f / 9.0f;

// A camera 5 m up, pitched down by `pitch` degrees (up when negative) and rolled by `roll`.
glm::mat4 camera(float pitch, float roll) {
    glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(roll), glm::vec3(0, 0, 1)) *
                     glm::rotate(glm::mat4(1.0f), glm::radians(pitch), glm::vec3(1, 0, 0)) *
                     glm::translate(glm::mat4(1.0f), glm::vec3(-10.0f, -5.0f, 3.0f));
    return glm::perspective(glm::radians(kFieldOfView), kAspect, 0.1f, 500.0f) * view;
}

float area(const std::vector<glm::vec2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

TEST(SkyHorizonTest, TheHalvesCoverTheScreenOnEitherSideOfTheHorizon) {
    struct Case {
        const char* name;
        float pitch, roll;
        float above_area;  // of the whole screen's 4
    };
    // Pitched down by p, the horizon crosses the screen at y = tan(p) / tan(fov / 2).
    const float level_y = std::tan(glm::radians(10.0f)) / std::tan(glm::radians(30.0f));
    const Case cases[] = {
        {"looking a little down", 10.0f, 0.0f, 2.0f * (1.0f - level_y)},
        {"looking a little up", -10.0f, 0.0f, 2.0f * (1.0f + level_y)},
        {"looking level, rolled", 0.0f, 30.0f, 2.0f},
        {"looking steeply down", 50.0f, 0.0f, 0.0f},
        {"looking steeply up", -50.0f, 10.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkyHalves halves = split_at_horizon(camera(c.pitch, c.roll));
        EXPECT_NEAR(area(halves.above), c.above_area, 1e-3f);
        EXPECT_NEAR(area(halves.below), 4.0f - c.above_area, 1e-3f);
        EXPECT_EQ(halves.above.empty(), c.above_area == 0.0f);
        EXPECT_EQ(halves.below.empty(), c.above_area == 4.0f);
    }
}

TEST(SkyHorizonTest, TheHalvesMeetOnTheHorizonAtTheSameCorners) {
    SkyHalves halves = split_at_horizon(camera(10.0f, 20.0f));
    std::vector<glm::vec2> shared;
    for (const glm::vec2& corner : halves.above) {
        for (const glm::vec2& other : halves.below) {
            if (corner == other)
                shared.push_back(corner);
        }
    }
    ASSERT_EQ(shared.size(), 2u) << "one edge, its two ends bit for bit the same in both";
    // On the horizon the pixel's ray is level: its far point is as high as the camera.
    glm::mat4 inverse = glm::inverse(camera(10.0f, 20.0f));
    for (const glm::vec2& corner : shared) {
        glm::vec4 far = inverse * glm::vec4(corner, 1.0f, 1.0f);
        EXPECT_NEAR(far.y / far.w, 5.0f, 0.05f);
    }
}

}  // namespace
}  // namespace lakerace
