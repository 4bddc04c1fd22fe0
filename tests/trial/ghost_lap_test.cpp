// A ghost lap is sampled at a fixed rate from any frame times, reads back the car's pose within
// a centimetre at the times it was driven, and survives its file only whole: every damaged,
// cut, foreign or oversize file is refused with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "trial/ghost_lap.h"
#include "trial/pose_track.h"

namespace lakerace {
namespace {

// A car on a 40 m circle at 25 m/s, pointing along it.
Pose on_circle(double seconds) {
    const double angle = seconds * 25.0 / 40.0;
    return {glm::vec3(40.0 * std::cos(angle), 0.5, 40.0 * std::sin(angle)),
            glm::angleAxis(static_cast<float>(-angle), glm::vec3(0.0f, 1.0f, 0.0f))};
}

// A lap driven on the circle from 0.37 s to 6.37 s at `frame` seconds a frame, cut from the
// track as the time trial cuts it.
GhostLap circle_lap(double frame) {
    PoseTrack track;
    for (double t = 0.0; t <= 6.5; t += frame)
        track.add(t, on_circle(t));
    std::optional<GhostLap> lap = cut_lap(track, 0.37, 6.37);
    EXPECT_TRUE(lap.has_value());
    lap->car = 2;
    lap->splits = {2.0, 4.1};
    return *lap;
}

TEST(GhostLap, ReadsBackTheDrivenPosesWithinACentimetreThroughItsFile) {
    for (double frame : {1.0 / 60.0, 1.0 / 144.0, 1.0 / 24.0}) {
        SCOPED_TRACE(frame);
        std::string error;
        std::optional<GhostLap> lap = decode_ghost(encode_ghost(circle_lap(frame)), error);
        ASSERT_TRUE(lap.has_value()) << error;
        EXPECT_EQ(lap->car, 2);
        EXPECT_NEAR(lap->lap_seconds, 6.0, 1e-9);
        EXPECT_EQ(lap->splits, (std::vector<double>{2.0, 4.1}));
        for (double t = 0.0; t <= 5.99; t += 1.0 / 60.0) {
            std::optional<Pose> pose = lap->pose_at(t);
            ASSERT_TRUE(pose.has_value()) << t;
            const Pose driven = on_circle(0.37 + t);
            EXPECT_LT(glm::distance(pose->position, driven.position), 0.01f) << t;
            EXPECT_LT(glm::angle(pose->rotation * glm::inverse(driven.rotation)), 0.01f) << t;
        }
        EXPECT_FALSE(lap->pose_at(-0.1).has_value());
        EXPECT_FALSE(lap->pose_at(6.1).has_value());
    }
}

TEST(GhostLap, ALapLongerThanAGhostHoldsIsNotCut) {
    PoseTrack track;
    for (double t = 0.0; t <= 400.0; t += 0.5)
        track.add(t, on_circle(t));
    EXPECT_FALSE(cut_lap(track, 1.0, 399.0).has_value());
    EXPECT_TRUE(cut_lap(track, 1.0, 200.0).has_value());
    // Nor one the track no longer holds.
    track.drop_before(100.0);
    EXPECT_FALSE(cut_lap(track, 1.0, 200.0).has_value());
}

struct Damage {
    const char* name;
    std::string (*spoil)(std::string bytes);
    const char* reason;
};

const Damage kDamages[] = {
    {"ByteTurned",
     [](std::string b) {
         b[b.size() / 2] ^= 0x40;
         return b;
     },
     "checksum"},
    {"Cut", [](std::string b) { return b.substr(0, b.size() - 9); }, "checksum"},
    {"Empty", [](std::string) { return std::string(); }, "not a ghost"},
    {"OtherFile", [](std::string) { return std::string("SQLite format 3"); }, "not a ghost"},
    {"Oversize", [](std::string b) { return b + std::string(GhostLap::kMaxFileBytes, '\0'); },
     "more than"},
};

TEST(GhostLap, RefusesADamagedFileAndSaysWhy) {
    const std::string good = encode_ghost(circle_lap(1.0 / 60.0));
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        std::string error;
        EXPECT_FALSE(decode_ghost(damage.spoil(good), error).has_value());
        EXPECT_NE(error.find(damage.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace lakerace
