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
// The catch-up starts this far from the player and grows to the whole of it this far.
constexpr float kClosePlayer = 30.0f;
constexpr float kCatchUpGap = 150.0f;
// Close enough behind a slower car to brake late for the pass, and to defend against a car.
constexpr float kAttackGap = 14.0f;
constexpr float kDefendGap = 12.0f;
// How far toward the inside of the next bend a defending driver moves from its line.
constexpr float kDefendShift = 2.5f;
// A slipstream: in line (this close across the road) this near behind a car on a straight.
constexpr float kTowGap = 25.0f;
constexpr float kTowInLine = 1.5f;
constexpr float kTowGain = 0.05f;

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
    // A quicker car close behind: cover the inside of the next bend.
    for (const NearbyCar& car : near) {
        const bool close_behind = car.gap < -kCarLength && car.gap > -kDefendGap;
        if (close_behind && car.speed > me.speed - kFasterBy && me.inside != 0.0f) {
            plan.offset = within_room(me.line_offset + me.inside * kDefendShift);
            break;
        }
    }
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
        if (me.inside == 0.0f && car.gap < kTowGap && std::abs(car.offset - me.offset) < kTowInLine)
            plan.tow = 1.0f + kTowGain;
        if (me.planned > car.speed + kFasterBy && car.gap < kAttackGap)
            plan.attacking = true;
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

float pace_against_player(float lead, float catch_up) {
    const float apart =
        std::clamp((std::abs(lead) - kClosePlayer) / (kCatchUpGap - kClosePlayer), 0.0f, 1.0f);
    const float share = std::clamp(catch_up, 0.0f, kMostCatchUp) * apart;
    return lead > 0.0f ? 1.0f - share : 1.0f + share;
}

}  // namespace lakerace
