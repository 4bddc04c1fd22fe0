#include "platform/render/skid_marks.h"

#include <algorithm>

namespace lakerace {

namespace {

constexpr float kOpacity = 0.55f;
constexpr float kLift = 0.02f;  // m over the road, under the cars' wheels

}  // namespace

void SkidMarks::mark(const void* wheel, const glm::vec3& where) {
    auto [found, fresh] = trails_.try_emplace(wheel);
    Trail& trail = found->second;
    if (fresh) {
        // A trail begins here: the wheel marked nothing the frame before.
        trail.last = where;
    } else if (glm::distance(trail.last, where) >= kMinStep) {
        strips_.push_back({trail.last, where, 0.0f});
        if (strips_.size() > kMaxStrips)
            strips_.pop_front();
        trail.last = where;
    }
    trail.marked = true;
}

void SkidMarks::update(float dt) {
    for (Strip& strip : strips_)
        strip.age += dt;
    // Strips age in the order they were laid: the expired ones are at the front.
    while (!strips_.empty() && strips_.front().age >= kLife)
        strips_.pop_front();
    for (auto it = trails_.begin(); it != trails_.end();) {
        if (!it->second.marked) {
            it = trails_.erase(it);
        } else {
            it->second.marked = false;
            ++it;
        }
    }
}

const std::vector<glm::vec4>& SkidMarks::vertices() {
    vertices_.clear();
    for (const Strip& strip : strips_) {
        glm::vec3 along = strip.to - strip.from;
        glm::vec3 across =
            glm::normalize(glm::vec3(-along.z, 0.0f, along.x) + 1e-6f) * kWidth * 0.5f;
        float opacity = kOpacity * std::clamp((kLife - strip.age) / kFade, 0.0f, 1.0f);
        glm::vec3 lift(0.0f, kLift, 0.0f);
        glm::vec4 a(strip.from - across + lift, opacity), b(strip.from + across + lift, opacity);
        glm::vec4 c(strip.to + across + lift, opacity), d(strip.to - across + lift, opacity);
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
    return vertices_;
}

}  // namespace lakerace
