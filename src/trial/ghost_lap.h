// A recorded lap of one car: its chassis pose at a fixed rate from the moment it crossed the
// line, with the lap's time and sector splits, and the small versioned binary file it is kept
// in. Poses between two samples are interpolated, so the ghost moves smoothly at any frame rate.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/pose.h"
#include "trial/pose_track.h"

namespace lakerace {

struct GhostLap {
    // Five minutes of lap at the pose track's rate; a slower lap is not kept, so a file stays
    // under kMaxFileBytes.
    static constexpr size_t kMaxPoses = 9000;
    static constexpr size_t kMaxSplits = 8;
    static constexpr size_t kMaxFileBytes = 320 * 1024;

    // The garage index of the car that drove it, 0 to 3.
    int car = 0;
    double lap_seconds = 0.0;
    // Seconds from the line to each sector point, in order.
    std::vector<double> splits;
    // Pose k is the car `k / PoseTrack::kRate - lead_in` seconds after it crossed the line:
    // the first pose is the last sample at or before the crossing.
    double lead_in = 0.0;
    std::vector<Pose> poses;

    // The pose `seconds` after the line crossing; nothing outside the poses.
    std::optional<Pose> pose_at(double seconds) const;
};

// The lap driven between `start` and `end` seconds on `track`, or nothing when the track does
// not hold it all or it is too long to keep.
std::optional<GhostLap> cut_lap(const PoseTrack& track, double start, double end);

// The file's bytes: "LRGH", version, car, lap time, lead-in, splits, poses, and a CRC-32 of all
// before.
std::string encode_ghost(const GhostLap& lap);
// The lap the bytes hold; nothing, with what is wrong in `error`, for anything else.
std::optional<GhostLap> decode_ghost(std::string_view bytes, std::string& error);

// The ghost file of garage car `car` (0 to 3): "ghost-car1.bin" to "ghost-car4.bin".
std::string ghost_file_name(int car);

}  // namespace lakerace
