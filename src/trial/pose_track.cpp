/*
 * Resamples poses that arrive at uneven frame times onto a fixed grid and interpolates between the
 * stored samples on request. Pose i of the vector belongs to grid sample first_index_ + i, and
 * dropping old poses must keep that true.
 */
#include "trial/pose_track.h"

#include <algorithm>
#include <cmath>

namespace lakerace {

std::optional<Pose> interpolate_poses(const std::vector<Pose>& poses, double index) {
    if (poses.empty() || index < 0.0 || index > static_cast<double>(poses.size() - 1))
        return std::nullopt;
    const auto before = static_cast<size_t>(std::floor(index));
    // An index exactly on the last pose has no neighbour to blend with.
    if (before + 1 >= poses.size())
        return poses.back();
    const auto share = static_cast<float>(index - static_cast<double>(before));
    const Pose& a = poses[before];
    const Pose& b = poses[before + 1];
    return Pose{glm::mix(a.position, b.position, share), glm::slerp(a.rotation, b.rotation, share)};
}

void PoseTrack::add(double seconds, const Pose& pose) {
    if (!last_seconds_) {
        // The first sample is the first whole sample time at or after the first frame.
        first_index_ = static_cast<long>(std::ceil(seconds * kRate - 1e-9));
    } else if (seconds > *last_seconds_) {
        const double from = *last_seconds_;
        // A long frame can span several sample times, and each gets its own pose.
        for (long k = first_index_ + static_cast<long>(poses_.size());; ++k) {
            const double at = static_cast<double>(k) / kRate;
            if (at > seconds + 1e-9)
                break;
            if (at < from)
                continue;
            const auto share = static_cast<float>((at - from) / (seconds - from));
            poses_.push_back({glm::mix(last_pose_.position, pose.position, share),
                              glm::slerp(last_pose_.rotation, pose.rotation, share)});
        }
    }
    // This must run before last_seconds_ is set, which is what marks the first frame. A first
    // frame on the grid is stored directly, since the loop only fills in between two frames.
    if (!last_seconds_ && std::abs(seconds * kRate - static_cast<double>(first_index_)) < 1e-6)
        poses_.push_back(pose);
    last_seconds_ = seconds;
    last_pose_ = pose;
}

std::optional<Pose> PoseTrack::at(double seconds) const {
    return interpolate_poses(poses_, seconds * kRate - static_cast<double>(first_index_));
}

double PoseTrack::last_seconds() const {
    return static_cast<double>(first_index_ + static_cast<long>(poses_.size()) - 1) / kRate;
}

void PoseTrack::drop_before(double seconds) {
    // One sample more than needed is kept: dropping before 10.05 s at 30 a second keeps sample 300
    // onward, while a lap cut from there starts at 301.
    const long keep_from = static_cast<long>(std::floor(seconds * kRate)) - 1;
    if (keep_from <= first_index_)
        return;
    const auto drop = std::min(static_cast<size_t>(keep_from - first_index_), poses_.size());
    poses_.erase(poses_.begin(), poses_.begin() + static_cast<long>(drop));
    // Moves by the number erased, so the remaining poses keep their times.
    first_index_ += static_cast<long>(drop);
}

void PoseTrack::clear() {
    poses_.clear();
    first_index_ = 0;
    // Makes the next add start a new grid instead of blending from the old pose.
    last_seconds_.reset();
}

}  // namespace lakerace
