/*
 * Cuts a lap out of a running pose track, plays it back by time and turns it into checksummed
 * bytes and back. A cut lap carries its lead-in, which pose_at adds to the time asked for so that
 * zero falls on the line crossing. The encoder and decoder share one field order and must change
 * together, along with the version. Decoding checks size, magic and checksum before it reads a
 * field, and bounds each count before it allocates for it.
 */
#include "trial/ghost_lap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace lakerace {

namespace {

static_assert(std::endian::native == std::endian::little,
              "ghost files are little-endian and written as the memory holds them");

constexpr char kMagic[4] = {'L', 'R', 'G', 'H'};
constexpr uint16_t kVersion = 1;
constexpr size_t kPoseBytes = 7 * sizeof(float);

// Table-driven CRC-32 in its reflected form, low bit first, with the register inverted at the
// start and the end. The table is built once, on the first call.
uint32_t crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes)
        c = table[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends the value's own bytes, so the type of the argument sets the width in the file; callers
// cast where the field is narrower than the member.
template <class T>
void put(std::string& out, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
}

// Reads values off the front of the bytes; once short, every later read fails too.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& value) {
        // A short read leaves both the value and the remaining bytes untouched, so the caller's
        // initial value survives.
        if (bytes_.size() < sizeof(T))
            return false;
        std::memcpy(&value, bytes_.data(), sizeof(T));
        bytes_.remove_prefix(sizeof(T));
        return true;
    }
    size_t left() const { return bytes_.size(); }

  private:
    std::string_view bytes_;
};

bool finite(const Pose& pose) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(pose.position[i]))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(pose.rotation[i]))
            return false;
    }
    return true;
}

}  // namespace

std::optional<Pose> GhostLap::pose_at(double seconds) const {
    // Gives the fractional sample index. With 30 samples a second and a lead-in of 1/60 s, the
    // crossing itself is index 0.5, halfway between the first two poses.
    return interpolate_poses(poses, (seconds + lead_in) * PoseTrack::kRate);
}

std::optional<GhostLap> cut_lap(const PoseTrack& track, double start, double end) {
    // Floor and ceil widen the cut to whole samples around the lap. The small tolerance keeps a
    // time that lies on a sample from slipping to its neighbour through rounding. At 30 samples a
    // second a start of 10.05 s is 301.5, so the cut begins at sample 301.
    const auto first = static_cast<long>(std::floor(start * PoseTrack::kRate + 1e-9));
    const auto last = static_cast<long>(std::ceil(end * PoseTrack::kRate - 1e-9));
    // Sample numbers count from the track's time zero, while its vector begins at first_index; a
    // negative result means the start was dropped or never sampled.
    const long from = first - track.first_index();
    // The sample after the crossing may not be taken yet: the lap then ends a sample early.
    const long to =
        std::min(last - track.first_index(), static_cast<long>(track.poses().size()) - 1);
    if (from < 0 || to >= static_cast<long>(track.poses().size()) || to < from ||
        static_cast<size_t>(to - from + 1) > GhostLap::kMaxPoses)
        return std::nullopt;
    // Only the times and poses are filled in here; car and splits keep their defaults until the
    // caller sets them.
    GhostLap lap;
    lap.lap_seconds = end - start;
    lap.lead_in = start - static_cast<double>(first) / PoseTrack::kRate;
    lap.poses.assign(track.poses().begin() + from, track.poses().begin() + to + 1);
    return lap;
}

std::string encode_ghost(const GhostLap& lap) {
    std::string out;
    out.reserve(32 + lap.splits.size() * 8 + lap.poses.size() * kPoseBytes);
    out.append(kMagic, sizeof(kMagic));
    put(out, kVersion);
    put(out, static_cast<uint16_t>(lap.car));
    put(out, lap.lap_seconds);
    put(out, PoseTrack::kRate);
    put(out, lap.lead_in);
    // The count is one byte, and the decoder refuses more than kMaxSplits.
    put(out, static_cast<uint8_t>(lap.splits.size()));
    for (double split : lap.splits)
        put(out, split);
    put(out, static_cast<uint32_t>(lap.poses.size()));
    for (const Pose& pose : lap.poses) {
        for (int i = 0; i < 3; ++i)
            put(out, pose.position[i]);
        // x, y, z, w, as glm keeps them.
        for (int i = 0; i < 4; ++i)
            put(out, pose.rotation[i]);
    }
    // The checksum is computed before put appends it, so it covers every byte ahead of it and not
    // itself.
    put(out, crc32(out));
    return out;
}

std::optional<GhostLap> decode_ghost(std::string_view bytes, std::string& error) {
    if (bytes.size() > GhostLap::kMaxFileBytes) {
        error = fmt::format("it holds {} bytes, more than a ghost's {}", bytes.size(),
                            GhostLap::kMaxFileBytes);
        return std::nullopt;
    }
    // The minimum of eight bytes also keeps the subtraction below from wrapping.
    if (bytes.size() < sizeof(kMagic) + sizeof(uint32_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        error = "it is not a ghost file";
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - sizeof(uint32_t));
    uint32_t stored_crc = 0;
    std::memcpy(&stored_crc, bytes.data() + body.size(), sizeof(stored_crc));
    if (crc32(body) != stored_crc) {
        error = "its checksum does not match (the file is damaged)";
        return std::nullopt;
    }
    Reader in(body.substr(sizeof(kMagic)));
    uint16_t version = 0;
    uint16_t car = 0;
    double rate = 0.0;
    uint8_t split_count = 0;
    GhostLap lap;
    if (!in.get(version) || version != kVersion) {
        error =
            fmt::format("it is of version {}, and this game reads version {}", version, kVersion);
        return std::nullopt;
    }
    if (!in.get(car) || !in.get(lap.lap_seconds) || !in.get(rate) || !in.get(lap.lead_in) ||
        !in.get(split_count)) {
        error = "it ends inside its header";
        return std::nullopt;
    }
    // The lead-in test is written as a negated range so that a NaN fails it too. The rate must
    // match exactly, since pose_at turns seconds into indexes with the track's own rate.
    if (car > 3 || !std::isfinite(lap.lap_seconds) || lap.lap_seconds <= 0.0 ||
        rate != PoseTrack::kRate || !(lap.lead_in >= 0.0 && lap.lead_in <= 1.0 / rate) ||
        split_count > GhostLap::kMaxSplits) {
        error = "its header holds values no ghost has";
        return std::nullopt;
    }
    lap.car = car;
    lap.splits.resize(split_count);
    for (double& split : lap.splits) {
        if (!in.get(split) || !std::isfinite(split)) {
            error = "its splits are damaged";
            return std::nullopt;
        }
    }
    uint32_t pose_count = 0;
    // The size must match exactly, so trailing bytes are refused as well: two poses need 56 bytes
    // left. With that settled, the reads in the loop below cannot run short and their results are
    // ignored.
    if (!in.get(pose_count) || pose_count > GhostLap::kMaxPoses ||
        in.left() != pose_count * kPoseBytes) {
        error = "its pose count does not match its size";
        return std::nullopt;
    }
    lap.poses.resize(pose_count);
    for (Pose& pose : lap.poses) {
        for (int i = 0; i < 3; ++i)
            (void)in.get(pose.position[i]);
        for (int i = 0; i < 4; ++i)
            (void)in.get(pose.rotation[i]);
        if (!finite(pose)) {
            error = "a pose holds a value that is not a number";
            return std::nullopt;
        }
    }
    return lap;
}

std::string ghost_file_name(int car) {
    return fmt::format("ghost-car{}.bin", car + 1);
}

}  // namespace lakerace
