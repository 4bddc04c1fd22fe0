// The poses of one moving object at a fixed rate, whatever the frame times it is fed: each
// sample is interpolated between the two frames around its time, and any time between two
// samples reads back interpolated again (positions straight, rotations by slerp).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/physics/pose.h"

namespace lakerace {

// The pose `index` samples into `poses` (a fraction between two); nothing outside them.
std::optional<Pose> interpolate_poses(const std::vector<Pose>& poses, double index);

class PoseTrack {
  public:
    // Samples a second: 30 keeps a car within a few millimetres of its path at racing speed.
    static constexpr double kRate = 30.0;

    // The object stood at `pose` at `seconds` (never earlier than the last time given).
    void add(double seconds, const Pose& pose);
    // The pose at `seconds`; nothing before the first sample or after the last.
    std::optional<Pose> at(double seconds) const;
    // Forgets the samples more than one before `seconds`.
    void drop_before(double seconds);
    void clear();

    // The time of sample 0 and the samples from there.
    double first_seconds() const { return first_index_ / kRate; }
    double last_seconds() const;
    const std::vector<Pose>& poses() const { return poses_; }
    // Sample number `index` counted from the track's first ever sample time.
    long first_index() const { return first_index_; }

  private:
    std::vector<Pose> poses_;
    long first_index_ = 0;
    // The last frame fed, for interpolating the next samples.
    std::optional<double> last_seconds_;
    Pose last_pose_;
};

}  // namespace lakerace
