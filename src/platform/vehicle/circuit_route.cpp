#include "platform/vehicle/circuit_route.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lakerace {

namespace {

constexpr float kMinSpacing = 0.01f;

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
        starts_.push_back(length_);
        length_ += glm::distance(points_[i], points_[(i + 1) % points_.size()]);
    }
}

float CircuitRoute::wrap(float distance) const {
    if (!valid())
        return 0.0f;
    float wrapped = std::fmod(distance, length_);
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
    float span = glm::distance(a, b);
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
    float best = 0.0f;
    float best_gap = std::numeric_limits<float>::max();
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        for (size_t i = 0; i < points_.size(); ++i) {
            glm::vec3 a = points_[i];
            glm::vec3 b = points_[(i + 1) % points_.size()];
            glm::vec3 ab = b - a;
            float t = std::clamp(glm::dot(position - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            float along = wrap(starts_[i] + t * glm::length(ab));
            if (pass == 0 && std::abs(difference(near, along)) > window)
                continue;
            float gap = glm::distance(position, a + ab * t);
            if (gap < best_gap) {
                best_gap = gap;
                best = along;
                found = true;
            }
        }
    }
    return best;
}

}  // namespace lakerace
