#include "platform/vehicle/traffic.h"

#include <algorithm>
#include <cmath>

namespace lakerace {

namespace {

constexpr float kCarLength = 4.4f;
constexpr float kCarWidth = 1.8f;
// Centre to centre across the road, two cars side by side with room between them.
constexpr float kSideBySide = 3.1f;
// The gap kept to a car followed: this much, and this many seconds of its speed.
constexpr float kFollowGap = 4.0f;
constexpr float kFollowSeconds = 0.35f;
// How quickly the speed cap closes a gap longer than it needs to be, per second.
constexpr float kClosingRate = 0.8f;
// It counts as the faster car when its plan is this much quicker than the car ahead.
constexpr float kFasterBy = 0.5f;
// How much faster than a car it is getting round it may still close in on it, m/s.
constexpr float kCreepSpeed = 3.0f;
// The catch-up grows with the gap to the player up to this far; the player counts as close
// within the shorter distance.
constexpr float kCatchUpGap = 150.0f;
constexpr float kClosePlayer = 30.0f;

}  // namespace

TrafficPlan plan_through_traffic(const DriverView& me, const std::vector<NearbyCar>& cars) {
    TrafficPlan plan;
    std::vector<NearbyCar> near = cars;
    std::sort(near.begin(), near.end(),
              [](const NearbyCar& a, const NearbyCar& b) { return a.gap < b.gap; });
    // The room across the road the cars beside it leave: a car's width from each, on the side
    // of it this car is on. That takes in a car just passed while still beside it, so nobody
    // cuts across a nose until a car length clear; a car right behind is following and needs
    // no room.
    float low = -me.lane_limit;
    float high = me.lane_limit;
    for (const NearbyCar& car : near) {
        float apart = std::abs(car.offset - me.offset);
        bool alongside = car.gap > -kCarLength && car.gap < kCarLength;
        bool just_passed = car.gap > -2.0f * kCarLength && car.gap <= -kCarLength;
        if (!alongside && !(just_passed && apart >= kCarWidth))
            continue;
        bool right = me.offset >= car.offset;
        float wanted = car.offset + (right ? kSideBySide : -kSideBySide);
        if (right)
            low = std::max(low, wanted);
        else
            high = std::min(high, wanted);
        // Squeezed against the edge by a car half a length or more ahead: drop back.
        if (alongside && car.gap > kCarLength * 0.5f && std::abs(wanted) > me.lane_limit)
            plan.speed_cap = std::min(plan.speed_cap, std::max(car.speed - 1.0f, 0.0f));
    }
    auto within_room = [&](float offset) {
        return low <= high ? std::clamp(offset, low, high) : (low + high) * 0.5f;
    };
    plan.offset = within_room(me.line_offset);
    for (const NearbyCar& car : near) {
        float closing = std::max(me.speed - car.speed, 0.0f);
        float horizon = 10.0f + 2.5f * closing + 0.6f * std::max(me.speed, 0.0f);
        if (car.gap < kCarLength || car.gap > horizon)
            continue;
        // Clear of it both where it is now and where it is heading: no car to deal with.
        if (std::abs(car.offset - plan.offset) >= kSideBySide &&
            std::abs(car.offset - me.offset) >= kSideBySide)
            continue;
        bool passing = false;
        if (me.planned > car.speed + kFasterBy) {
            // The freer side is the one with more road between the car and the edge.
            float left = within_room(car.offset - kSideBySide);
            float right = within_room(car.offset + kSideBySide);
            bool left_fits = car.offset - left >= kSideBySide - 0.2f;
            bool right_fits = right - car.offset >= kSideBySide - 0.2f;
            bool prefer_right = me.lane_limit - car.offset >= car.offset + me.lane_limit;
            passing = left_fits || right_fits;
            if (prefer_right && right_fits)
                plan.offset = right;
            else if (left_fits)
                plan.offset = left;
            else if (right_fits)
                plan.offset = right;
        }
        if (std::abs(car.offset - me.offset) < kSideBySide - 0.4f) {
            // Not beside it yet: hold the gap.
            float room = car.gap - kCarLength - kFollowGap - kFollowSeconds * car.speed;
            float cap = std::max(car.speed + kClosingRate * room, 0.0f);
            // Pulling out round it, it may creep on until its nose is near the car's tail.
            if (passing && car.gap - kCarLength > kFollowGap * 0.5f)
                cap = std::max(cap, car.speed + kCreepSpeed);
            plan.speed_cap = std::min(plan.speed_cap, cap);
        }
    }
    return plan;
}

float pace_against_player(float lead, const PlayerPacing& pacing) {
    auto bounded = [](float share) { return std::clamp(share, 0.0f, kMostPaceAgainstPlayer); };
    float share = -bounded(pacing.catch_up) * std::clamp(lead / kCatchUpGap, -1.0f, 1.0f);
    if (std::abs(lead) < kClosePlayer)
        share += bounded(pacing.reaction);
    return 1.0f + share;
}

}  // namespace lakerace
