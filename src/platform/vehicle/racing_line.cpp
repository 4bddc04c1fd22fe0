#include "platform/vehicle/racing_line.h"

#include <algorithm>
#include <cmath>

namespace lakerace {

namespace {

constexpr float kSampleSpacing = 2.0f;  // m along the centre line
// The line keeps this far inside the road's edge, for the car's half width and a margin.
constexpr float kEdgeMargin = 1.6f;
// Straightening passes, each pulling every point toward the middle of its neighbours at this
// many samples either side: wide spans shape whole bends, narrow ones smooth the result.
constexpr int kSpans[] = {12, 6, 3, 1};
constexpr int kPassesPerSpan = 60;
// Bends are measured over this many samples either side.
constexpr int kBendSpan = 3;

// The centre line's direction is taken across this many metres, so it turns smoothly past each
// waypoint instead of in steps.
constexpr float kDirectionSpan = 3.0f;

glm::vec3 ground_right(const CircuitRoute& centre, float distance) {
    glm::vec3 direction =
        centre.point_at(distance + kDirectionSpan) - centre.point_at(distance - kDirectionSpan);
    glm::vec3 right = glm::cross(direction, glm::vec3(0.0f, 1.0f, 0.0f));
    right.y = 0.0f;
    float length = glm::length(right);
    return length > 1e-6f ? right / length : glm::vec3(-1.0f, 0.0f, 0.0f);
}

float curvature(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    float sides = glm::distance(a, b) * glm::distance(b, c) * glm::distance(a, c);
    if (sides <= 1e-6f)
        return 0.0f;
    return 2.0f * glm::length(glm::cross(b - a, c - a)) / sides;
}

}  // namespace

RacingLine::RacingLine(const CircuitRoute& centre, float half_width, const DrivingLimits& limits)
    : centre_(centre), half_width_(std::max(half_width, 0.0f)) {
    if (!centre_.valid())
        return;
    const int count = std::max(8, static_cast<int>(centre_.length() / kSampleSpacing));
    spacing_ = centre_.length() / static_cast<float>(count);
    std::vector<glm::vec3> middle(count);
    std::vector<glm::vec3> right(count);
    for (int i = 0; i < count; ++i) {
        float d = spacing_ * static_cast<float>(i);
        middle[i] = centre_.point_at(d);
        right[i] = ground_right(centre_, d);
    }
    auto wrap = [count](int i) { return ((i % count) + count) % count; };

    offsets_.assign(count, 0.0f);
    const float limit = std::max(half_width_ - kEdgeMargin, 0.0f);
    auto point = [&](int i) { return middle[wrap(i)] + right[wrap(i)] * offsets_[wrap(i)]; };
    for (int span : kSpans) {
        for (int pass = 0; pass < kPassesPerSpan && limit > 0.0f; ++pass) {
            for (int i = 0; i < count; ++i) {
                glm::vec3 between = (point(i - span) + point(i + span)) * 0.5f;
                offsets_[i] = std::clamp(glm::dot(between - middle[i], right[i]), -limit, limit);
            }
        }
    }

    speeds_.assign(count, limits.top_speed);
    for (int i = 0; i < count; ++i) {
        float bend = curvature(point(i - kBendSpan), point(i), point(i + kBendSpan));
        if (bend > 1e-5f)
            speeds_[i] = std::min(limits.top_speed, std::sqrt(limits.cornering / bend));
    }
    // Braking back from every slow point; twice round so the bends before the start line see
    // the ones after it.
    for (int k = 2 * count - 1; k >= 0; --k) {
        int i = wrap(k);
        int next = wrap(k + 1);
        float step = glm::distance(point(i), point(next));
        speeds_[i] = std::min(
            speeds_[i], std::sqrt(speeds_[next] * speeds_[next] + 2.0f * limits.braking * step));
    }
}

float RacingLine::sample(const std::vector<float>& values, float distance) const {
    float at = centre_.wrap(distance) / spacing_;
    int count = static_cast<int>(values.size());
    int i = std::min(static_cast<int>(at), count - 1);
    float share = at - static_cast<float>(i);
    return values[i] + (values[(i + 1) % count] - values[i]) * share;
}

float RacingLine::offset_at(float distance) const {
    return valid() ? sample(offsets_, distance) : 0.0f;
}

float RacingLine::speed_at(float distance) const {
    return valid() ? sample(speeds_, distance) : 0.0f;
}

glm::vec3 RacingLine::right_at(float distance) const {
    return ground_right(centre_, distance);
}

glm::vec3 RacingLine::point_at(float distance, float offset) const {
    return centre_.point_at(distance) + right_at(distance) * offset;
}

float RacingLine::offset_of(glm::vec3 position, float distance) const {
    return glm::dot(position - centre_.point_at(distance), right_at(distance));
}

}  // namespace lakerace
