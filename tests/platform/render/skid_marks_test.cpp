// Skid marks: a sliding wheel lays a trail that stays, fades and goes; a wheel that stops
// marking ends its trail; the count of strips is capped.
#include "platform/render/skid_marks.h"

#include <gtest/gtest.h>

namespace lakerace::testing {
namespace {

// Marks wheel `wheel` from `start` along +X for `frames` frames of 1/60 s at 20 m/s.
glm::vec3 slide(SkidMarks& marks, const void* wheel, glm::vec3 start, int frames) {
    for (int i = 0; i < frames; ++i) {
        marks.mark(wheel, start);
        marks.update(1.0f / 60.0f);
        start.x += 20.0f / 60.0f;
    }
    return start;
}

TEST(SkidMarksTest, ASlideLeavesATrailThatStaysThenFadesAndGoes) {
    SkidMarks marks;
    int wheel = 0;
    slide(marks, &wheel, {0, 0, 0}, 31);  // half a second: 10 m
    EXPECT_EQ(marks.strips(), 30u);
    const std::vector<glm::vec4>& fresh = marks.vertices();
    ASSERT_EQ(fresh.size(), 30u * 6u);
    EXPECT_NEAR(fresh.back().x, 10.0f, 0.01f) << "the trail reaches the wheel";
    EXPECT_NEAR(fresh.front().w, fresh.back().w, 1e-6f) << "both ends are still dark";
    EXPECT_NEAR(std::abs(fresh[1].z - fresh[0].z), SkidMarks::kWidth, 1e-4f);
    marks.update(SkidMarks::kLife - SkidMarks::kFade / 2);
    EXPECT_EQ(marks.strips(), 30u);
    EXPECT_LT(marks.vertices().front().w, fresh.back().w * 0.6f) << "fading";
    marks.update(SkidMarks::kFade);
    EXPECT_EQ(marks.strips(), 0u);
}

TEST(SkidMarksTest, AWheelThatStopsMarkingEndsItsTrail) {
    SkidMarks marks;
    int wheel = 0;
    glm::vec3 at = slide(marks, &wheel, {0, 0, 0}, 4);
    size_t first = marks.strips();
    marks.update(1.0f / 60.0f);  // a frame on grip
    at.x += 5.0f;                // it drove on before sliding again
    slide(marks, &wheel, at, 4);
    for (const glm::vec4& corner : marks.vertices())
        EXPECT_FALSE(corner.x > 1.1f && corner.x < at.x - 0.01f) << "no strip over the gap";
    EXPECT_EQ(marks.strips(), first + 3);
}

TEST(SkidMarksTest, TheOldestStripsGiveWayPastTheCap) {
    SkidMarks marks;
    int left = 0, right = 0;
    glm::vec3 a{0, 0, 0}, b{0, 0, 5};
    for (int i = 0; i < 1000; ++i) {
        marks.mark(&left, a);
        marks.mark(&right, b);
        marks.update(0.001f);
        a.x += 0.3f;
        b.x += 0.3f;
    }
    EXPECT_EQ(marks.strips(), SkidMarks::kMaxStrips);
}

}  // namespace
}  // namespace lakerace::testing
