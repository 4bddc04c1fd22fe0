#include "platform/vehicle/circuit_route.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace lakerace {

namespace {

constexpr float kMinSpacing = 0.01f;
// Metres a gap worked out two ways may differ by in float: far more than rounding ever gives.
constexpr float kRoundingRoom = 0.01f;

}  // namespace

CircuitRoute::CircuitRoute(const std::vector<glm::vec3>& waypoints) {
    for (glm::vec3 point : waypoints) {
        if (points_.empty() || glm::distance(points_.back(), point) >= kMinSpacing)
            points_.push_back(point);
    }
    while (points_.size() > 1 && glm::distance(points_.back(), points_.front()) < kMinSpacing)
        points_.pop_back();
    if (points_.size() < 2) {
        points_.clear();
        return;
    }
    for (size_t i = 0; i < points_.size(); ++i) {
        const glm::vec3 a = points_[i];
        const glm::vec3 b = points_[(i + 1) % points_.size()];
        const float span = glm::distance(a, b);
        starts_.push_back(length_);
        spans_.push_back(span);
        middles_.push_back((a + b) * 0.5f);
        length_ += span;
    }
}

float CircuitRoute::wrap(float distance) const {
    if (!valid())
        return 0.0f;
    // fmod gives back a distance already within a lap unchanged; skipping it saves the AI's
    // searches most of their time.
    float wrapped = std::abs(distance) < length_ ? distance : std::fmod(distance, length_);
    if (wrapped < 0.0f)
        wrapped += length_;
    return wrapped >= length_ ? 0.0f : wrapped;
}

float CircuitRoute::difference(float from, float to) const {
    float ahead = wrap(to - from);
    return ahead > length_ * 0.5f ? ahead - length_ : ahead;
}

size_t CircuitRoute::segment_at(float wrapped) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), wrapped);
    return static_cast<size_t>(std::max<std::ptrdiff_t>(0, it - starts_.begin() - 1));
}

glm::vec3 CircuitRoute::point_at(float distance) const {
    if (!valid())
        return glm::vec3(0.0f);
    float wrapped = wrap(distance);
    size_t i = segment_at(wrapped);
    glm::vec3 a = points_[i];
    glm::vec3 b = points_[(i + 1) % points_.size()];
    float span = spans_[i];
    return span > 0.0f ? a + (b - a) * ((wrapped - starts_[i]) / span) : a;
}

glm::vec3 CircuitRoute::direction_at(float distance) const {
    if (!valid())
        return glm::vec3(0.0f, 0.0f, 1.0f);
    size_t i = segment_at(wrap(distance));
    return glm::normalize(points_[(i + 1) % points_.size()] - points_[i]);
}

float CircuitRoute::curvature_at(float distance, float span) const {
    // The circle through three points of the loop: curvature = 4 * area / (product of sides).
    glm::vec3 a = point_at(distance - span);
    glm::vec3 b = point_at(distance);
    glm::vec3 c = point_at(distance + span);
    float sides = glm::distance(a, b) * glm::distance(b, c) * glm::distance(a, c);
    if (sides <= std::numeric_limits<float>::epsilon())
        return 0.0f;
    return 2.0f * glm::length(glm::cross(b - a, c - a)) / sides;
}

float CircuitRoute::nearest_distance(glm::vec3 position) const {
    return nearest_distance(position, 0.0f, length_);
}

float CircuitRoute::nearest_distance(glm::vec3 position, float near, float window) const {
    if (!valid())
        return 0.0f;
    const size_t count = points_.size();
    // The segments that can reach within `window` of `near`, as one or two ascending runs of
    // waypoint indices, so the search reads only those and breaks ties as a walk over all of
    // them would. One segment more at each end takes in rounding.
    std::array<std::pair<size_t, size_t>, 2> near_runs{{{0, count}, {0, 0}}};
    if (window < length_ * 0.5f) {
        const float from = wrap(near - window);
        const float to = wrap(near + window);
        const size_t lo = segment_at(from);
        const size_t hi = segment_at(to);
        // Within one long segment the window may still run round the rest of the loop.
        size_t span = lo == hi && from > to ? count : (hi + count - lo) % count + 3;
        if (span < count) {
            const size_t first = (lo + count - 1) % count;
            if (first + span <= count)
                near_runs = {{{first, first + span}, {0, 0}}};
            else
                near_runs = {{{0, first + span - count}, {first, count}}};
        }
    }
    // The point of segment `i` nearest to `position`: how far along the loop, and how far off.
    // Nothing when the search keeps to the window and it lies outside.
    auto nearest_on = [&](size_t i, bool windowed) -> std::optional<std::pair<float, float>> {
        glm::vec3 a = points_[i];
        glm::vec3 ab = points_[(i + 1) % count] - a;
        float t = std::clamp(glm::dot(position - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        float along = wrap(starts_[i] + t * spans_[i]);
        if (windowed && std::abs(difference(near, along)) > window)
            return std::nullopt;
        return std::pair{along, glm::distance(position, a + ab * t)};
    };
    float best = 0.0f;
    float best_gap = std::numeric_limits<float>::max();
    bool found = false;
    auto consider = [&](size_t i, bool windowed) {
        std::optional<std::pair<float, float>> point = nearest_on(i, windowed);
        if (point && point->second < best_gap) {
            best = point->first;
            best_gap = point->second;
            found = true;
        }
    };
    // A segment whose middle lies closest gives a gap no nearest point can exceed; a segment that
    // cannot come within it of the position is passed over. The walk below still takes the
    // segments in order, so ties go as they would if it read every one.
    const auto [first_begin, first_end] = near_runs[0];
    size_t closest_middle = first_begin;
    float closest = std::numeric_limits<float>::max();
    for (auto [begin, end] : near_runs) {
        for (size_t i = begin; i < end; ++i) {
            const glm::vec3 off = position - middles_[i];
            const float apart = glm::dot(off, off);
            if (apart < closest) {
                closest = apart;
                closest_middle = i;
            }
        }
    }
    float within = std::numeric_limits<float>::max();
    if (first_begin < first_end) {
        if (std::optional<std::pair<float, float>> point = nearest_on(closest_middle, true))
            within = point->second + kRoundingRoom;
    }
    for (auto [begin, end] : near_runs) {
        for (size_t i = begin; i < end; ++i) {
            const float reach = std::min(within, best_gap + kRoundingRoom) + spans_[i] * 0.5f;
            const glm::vec3 off = position - middles_[i];
            if (glm::dot(off, off) > reach * reach)
                continue;
            consider(i, true);
        }
    }
    if (!found) {
        for (size_t i = 0; i < count; ++i)
            consider(i, false);
    }
    return best;
}

}  // namespace lakerace
