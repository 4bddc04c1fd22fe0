#include "platform/vehicle/car_ai_control.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_rescue.h"
#include "platform/vehicle/traffic.h"

namespace lakerace {

namespace {

constexpr float kGravity = 9.81f;
// The steering point moves further out with speed: this many metres per m/s.
constexpr float kLookAheadPerSpeed = 0.35f;
// It reads the speed plan this many seconds ahead, to be on the brakes in time.
constexpr float kPlanLead = 0.25f;
// It plans to brake at this share of the car's braking, so it is never late; braking late to
// pass, at this larger share and taking the bend a little quicker.
constexpr float kBrakingShare = 0.75f;
constexpr float kLateBrakingShare = 0.95f;
constexpr float kLateCornering = 1.04f;
// It drives no nearer the road's edge than this, and moves across it this fast.
constexpr float kEdgeMargin = 1.3f;
constexpr float kLateralRate = 3.0f;  // m/s
// Cars further than this are not looked at.
constexpr float kSightRange = 80.0f;
// Stuck: pressing on below this speed for this long; then it reverses for up to this long,
// stopping once it faces the road again.
constexpr float kStuckSpeed = 0.5f;
constexpr double kStuckTime = 1.5;
constexpr double kReverseTime = 2.5;
constexpr double kReverseAtLeast = 1.0;
constexpr float kFacingRoad = 20.0f;  // degrees
// A mistake is rolled for every this far, and made at the next braking for a bend: the next
// point within this many seconds of it needing this much less speed than now.
constexpr float kMistakeEvery = 100.0f;  // m
constexpr float kBrakingAhead = 0.5f;    // s
constexpr float kBrakingFor = 1.0f;      // m/s
// Running wide: it takes the bend at this share of its plan and heads out, quicker than it moves
// across the road otherwise, until this far beyond the road's edge. Locking up: the brakes
// full on. Missing the apex: it turns in late, this far outside its line, and lifts to this share
// of its plan.
constexpr double kRunWideTime = 3.0;
constexpr float kRunWidePace = 1.15f;   // of its plan
constexpr float kRunWideRate = 2.5f;    // times its usual rate across the road
constexpr float kRunWideBeyond = 3.0f;  // m
constexpr double kLockUpTime = 0.8;
constexpr double kMissApexTime = 2.0;
constexpr float kMissApexOut = 3.0f;  // m
constexpr float kMissApexPace = 0.85f;
// The bend ahead is looked for this far on, in steps of this, as road curving tighter than this.
constexpr float kBendSearch = 60.0f;      // m
constexpr float kBendStep = 5.0f;         // m
constexpr float kBendCurvature = 0.006f;  // 1/m: a radius under about 170 m
// A finished car brakes this hard as it pulls over.
constexpr float kPullOverBrake = 0.35f;
// Facing this far from its way (spun, or put back askew) it turns round on full lock at walking
// pace, a tight circle that stays on the road; from its way nearly straight behind, toward the
// side of the road with more room.
constexpr float kFacingAway = 45.0f;   // degrees
constexpr float kWellBehind = 120.0f;  // degrees
constexpr float kTurningSpeed = 5.0f;  // m/s
// A turn round that swings the car less than this in this long is stalled.
constexpr float kTurnHeadway = 20.0f;  // degrees
constexpr double kTurnStall = 2.0;
// Whatever holds it, a car that gets less than this far round its circuit in this long asks to
// be put back on the road.
constexpr float kHeadwayAtLeast = 10.0f;  // m
constexpr double kHeadwayTime = 10.0;

}  // namespace

void CarAIControl::on_start() {
    WaypointCircuit* found = nullptr;
    object().scene().for_each_object([&](SceneObject& candidate) {
        for (WaypointCircuit* circuit : candidate.get_components<WaypointCircuit>()) {
            if (!found && circuit->is_running())
                found = circuit;
        }
        for (CarController* car : candidate.get_components<CarController>()) {
            if (&candidate != &object())
                others_.emplace_back(*car);
        }
    });
    if (!found) {
        debug_log::info(
            fmt::format("CarAIControl on \"{}\": no active WaypointCircuit in the scene; the car "
                        "stays still",
                        object().path()));
        return;
    }
    CircuitRoute route = found->route();
    if (!route.valid()) {
        debug_log::info(fmt::format(
            "CarAIControl on \"{}\": WaypointCircuit \"{}\" has fewer than two waypoints; the "
            "car stays still",
            object().path(), found->object().path()));
        return;
    }
    circuit_ = found;
    route_ = std::move(route);
    DrivingLimits limits;
    if (const CarController* car = object().get_component<CarController>()) {
        float pace = std::max(paceFactor, 0.0f);
        limits.top_speed = car->topSpeed * pace;
        limits.cornering =
            car->grip * kGravity * (1.0f - std::clamp(cornerCaution, 0.0f, 0.95f)) * pace;
        limits.braking = car->braking * kBrakingShare;
    }
    line_ = RacingLine(route_, found->roadWidth * 0.5f, limits);
    DrivingLimits late = limits;
    late.braking = limits.braking / kBrakingShare * kLateBrakingShare;
    late.cornering = limits.cornering * kLateCornering;
    late_line_ = RacingLine(route_, found->roadWidth * 0.5f, late);
    bend_known_ = false;
    progress_.begin(route_, object().world_position());
    next_roll_at_ = progress_.travelled() + kMistakeEvery;
    headway_from_ = progress_.travelled();
    random_ = static_cast<std::uint32_t>(std::hash<std::string>{}(object().name())) ^
              (static_cast<std::uint32_t>(mistakeSeed) * 2654435761u);
}

void CarAIControl::drive(CarController& car, double dt) {
    if (!route_.valid()) {
        car.move(0.0f, 0.0f, 1.0f);
        return;
    }
    lap_count_ += progress_.update(route_, object().world_position());
    const float speed = car.speed();
    const float ahead = lookAhead + kLookAheadPerSpeed * std::max(speed, 0.0f);
    const float edge = std::max(line_.half_width() - kEdgeMargin, 0.0f);

    if (raceLaps > 0 && lap_count_ >= raceLaps) {
        // Finished: over to the roadside away from the racing line, out of everyone's way.
        float line = line_.offset_at(progress_.distance() + ahead);
        if (pull_side_ == 0.0f)
            pull_side_ = line > 0.0f ? -1.0f : 1.0f;
        ease_aside(pull_side_ * edge - line, dt);
        car.move(steer_toward(car, ahead), 0.0f, speed > kStuckSpeed ? kPullOverBrake : 1.0f);
        return;
    }

    watch_for_headway(dt);
    float heading_error = 0.0f;
    if (reversing_for_ > 0.0) {
        reversing_for_ -= dt;
        steer_toward(car, ahead, &heading_error);
        if (reversing_for_ < kReverseTime - kReverseAtLeast &&
            std::abs(heading_error) < kFacingRoad)
            reversing_for_ = 0.0;
        car.move(reverse_steer_, -1.0f, 0.0f);
        return;
    }

    roll_for_mistakes(dt, speed);
    pace_now_ = pace_against_player();
    Aim aim = aim_through_traffic(speed);
    float wanted = std::clamp(aim.offset, -edge, edge);
    float target = aim.speed;
    const float outside = -bend_side(progress_.distance());
    switch (mistake_) {
        case Mistake::kRunningWide:
            // Too quick into the bend, it runs on over the road's edge onto the grass, and
            // gathers itself once there.
            target *= kRunWidePace;
            wanted = outside * (line_.half_width() + kRunWideBeyond);
            break;
        case Mistake::kMissingApex:
            wanted = std::clamp(aim.offset + outside * kMissApexOut, -edge, edge);
            target *= kMissApexPace;
            break;
        default:
            break;
    }
    ease_aside(wanted - line_.offset_at(progress_.distance() + ahead),
               mistake_ == Mistake::kRunningWide ? dt * kRunWideRate : dt);
    float steer = steer_toward(car, ahead, &heading_error);
    if (mistake_ == Mistake::kRunningWide) {
        const float off = line_.offset_of(object().world_position(), progress_.distance());
        if (off * outside > line_.half_width() + kRunWideBeyond)
            mistake_for_ = 0.0;
    }
    if (std::abs(heading_error) > kFacingAway) {
        // Once its way is well behind it, the side with more room decides, even mid-turn.
        const bool well_behind = std::abs(heading_error) >= kWellBehind;
        if (turn_side_ == 0.0f || (well_behind && !turning_by_room_)) {
            turn_side_ = turning_side(heading_error);
            turning_by_room_ = well_behind;
            turn_facing_ = object().world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
            turn_watched_for_ = 0.0;
        }
        keep_turning(heading_error, dt);
        steer = turn_side_;
        target = std::min(target, kTurningSpeed);
    } else {
        turn_side_ = 0.0f;
        turning_by_room_ = false;
    }
    float throttle = std::clamp((target - speed) * 0.5f, 0.0f, 1.0f);
    float brake = std::clamp((speed - target) * 0.3f, 0.0f, 1.0f);
    if (mistake_ == Mistake::kLockingUp) {
        throttle = 0.0f;
        brake = 1.0f;
    }
    if (fullThrottle && turn_side_ == 0.0f) {
        throttle = 1.0f;
        brake = 0.0f;
    }
    stuck_for_ = throttle > 0.2f && std::abs(speed) < kStuckSpeed ? stuck_for_ + dt : 0.0;
    if (stuck_for_ > kStuckTime) {
        stuck_for_ = 0.0;
        reversing_for_ = kReverseTime;
        // Backing up with the wheels turned the other way swings the nose toward the road.
        reverse_steer_ = heading_error > 0.0f ? -1.0f : 1.0f;
    }
    car.move(steer, throttle, brake);
}

CarAIControl::Aim CarAIControl::aim_through_traffic(float speed) const {
    const float here = progress_.distance();
    const glm::vec3 position = object().world_position();
    DriverView me;
    me.speed = speed;
    const float plan_at = here + kPlanLead * std::max(speed, 0.0f);
    me.planned = line_.speed_at(plan_at) * pace_now_;
    me.offset = line_.offset_of(position, here);
    me.line_offset =
        line_.offset_at(here + lookAhead + kLookAheadPerSpeed * std::max(speed, 0.0f)) + lineShift;
    me.lane_limit = std::max(line_.half_width() - kEdgeMargin, 0.0f);
    me.inside = bend_side(here);
    std::vector<NearbyCar> nearby;
    for (const Handle<CarController>& other : others_) {
        const CarController* them = other.get();
        if (!them || !them->is_running())
            continue;
        glm::vec3 at = them->object().world_position();
        if (glm::distance(at, position) > kSightRange)
            continue;
        float along = route_.nearest_distance(at, here, kSightRange);
        NearbyCar seen;
        seen.gap = route_.difference(here, along);
        seen.offset = line_.offset_of(at, along);
        const RigidBody* body = them->body();
        seen.speed = body ? glm::dot(body->velocity(), route_.direction_at(along)) : 0.0f;
        nearby.push_back(seen);
    }
    TrafficPlan plan = plan_through_traffic(me, nearby);
    const float planned =
        (plan.attacking ? late_line_.speed_at(plan_at) * pace_now_ : me.planned) * plan.tow;
    return {plan.offset, std::min(planned, plan.speed_cap)};
}

float CarAIControl::bend_side(float distance) const {
    std::uint32_t asked_at = 0;
    std::memcpy(&asked_at, &distance, sizeof asked_at);
    if (bend_known_ && asked_at == bend_asked_at_)
        return bend_answer_;
    bend_known_ = true;
    bend_asked_at_ = asked_at;
    bend_answer_ = 0.0f;
    for (float on = 0.0f; on <= kBendSearch; on += kBendStep) {
        const float at = distance + on;
        if (route_.curvature_at(at, kBendStep) < kBendCurvature)
            continue;
        // Which way the road turns there: its direction swings toward the side it bends to.
        const glm::vec3 turn =
            route_.direction_at(at + kBendStep) - route_.direction_at(at - kBendStep);
        bend_answer_ = glm::dot(turn, line_.right_at(at)) > 0.0f ? 1.0f : -1.0f;
        break;
    }
    return bend_answer_;
}

void CarAIControl::ease_aside(float wanted, double dt) {
    float step = kLateralRate * static_cast<float>(dt);
    aside_ += std::clamp(wanted - aside_, -step, step);
}

float CarAIControl::steer_toward(const CarController& car, float ahead,
                                 float* heading_error) const {
    float at = progress_.distance() + ahead;
    glm::vec3 target = line_.point_at(at, line_.offset_at(at) + aside_);
    glm::vec3 local =
        glm::inverse(object().world_rotation()) * (target - object().world_position());
    // The car's right is -X when +Z is ahead and +Y up.
    float angle = std::atan2(-local.x, local.z);
    if (heading_error)
        *heading_error = glm::degrees(angle);
    // Pure pursuit: the wheel angle whose arc passes through the target point.
    float reach = std::max(glm::length(glm::vec2(local.x, local.z)), 1.0f);
    float wheel = std::atan2(2.0f * car.wheelBase * std::sin(angle), reach);
    return car.steer_for(wheel);
}

float CarAIControl::pace_against_player() {
    const SceneObject* them = player.get();
    if (!them || them == &object() || catchUp <= 0.0f)
        return 1.0f;
    if (!following_player_) {
        player_progress_.begin(route_, them->world_position());
        following_player_ = true;
    }
    player_progress_.update(route_, them->world_position());
    return lakerace::pace_against_player(progress_.travelled() - player_progress_.travelled(),
                                         catchUp);
}

void CarAIControl::watch_for_headway(double dt) {
    CarRescue* rescue = object().get_component<CarRescue>();
    const int rescues = rescue ? rescue->rescues() : 0;
    headway_for_ += dt;
    if (rescues != rescues_seen_) {
        // Put back on the road: its headway counts from there.
        rescues_seen_ = rescues;
        headway_for_ = 0.0;
        headway_from_ = progress_.travelled();
    }
    if (headway_for_ < kHeadwayTime)
        return;
    if (rescue && progress_.travelled() - headway_from_ < kHeadwayAtLeast)
        rescue->rescue_for("making no way");
    headway_for_ = 0.0;
    headway_from_ = progress_.travelled();
}

void CarAIControl::keep_turning(float heading_error, double dt) {
    turn_watched_for_ += dt;
    if (turn_watched_for_ < kTurnStall)
        return;
    turn_watched_for_ = 0.0;
    const glm::vec3 facing = object().world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const bool turned = glm::dot(facing, turn_facing_) < std::cos(glm::radians(kTurnHeadway));
    turn_facing_ = facing;
    if (turned)
        return;
    // Held against something, the car does not come round: toward the side its way lies on,
    // or, already turning that way, backing up with the wheels the other way.
    const float toward = heading_error > 0.0f ? 1.0f : -1.0f;
    if (turn_side_ != toward) {
        turn_side_ = toward;
        turning_by_room_ = true;
        return;
    }
    reversing_for_ = kReverseTime;
    reverse_steer_ = -toward;
    turn_side_ = 0.0f;
}

float CarAIControl::turning_side(float heading_error) const {
    if (std::abs(heading_error) < kWellBehind)
        return heading_error > 0.0f ? 1.0f : -1.0f;
    // Its way is nearly straight behind: round toward the side of the road with more room.
    const float here = progress_.distance();
    const glm::vec3 car_right = object().world_rotation() * glm::vec3(-1.0f, 0.0f, 0.0f);
    const bool facing_back = glm::dot(car_right, line_.right_at(here)) < 0.0f;
    const bool room_right = line_.offset_of(object().world_position(), here) < 0.0f;
    return room_right != facing_back ? 1.0f : -1.0f;
}

void CarAIControl::roll_for_mistakes(double dt, float speed) {
    mistake_for_ = std::max(mistake_for_ - dt, 0.0);
    if (mistake_for_ <= 0.0)
        mistake_ = Mistake::kNone;
    if (progress_.travelled() >= next_roll_at_) {
        next_roll_at_ += kMistakeEvery;
        mistake_due_ = mistake_due_ || next_random() < mistakeRate;
    }
    if (!mistake_due_ || mistake_ != Mistake::kNone)
        return;
    const float braking_point = progress_.distance() + kBrakingAhead * std::max(speed, 0.0f);
    if (line_.speed_at(braking_point) > speed - kBrakingFor)
        return;
    mistake_due_ = false;
    ++mistakes_;
    const float kind = next_random();
    // Where water lies beyond the bend's outside, running wide or locking up would end in it.
    const float outside = -bend_side(progress_.distance());
    if (runWideSide != 0.0f && outside * runWideSide < 0.0f) {
        mistake_ = Mistake::kMissingApex;
        mistake_for_ = kMissApexTime;
    } else if (kind < 0.4f) {
        mistake_ = Mistake::kRunningWide;
        mistake_for_ = kRunWideTime;
    } else if (kind < 0.7f) {
        mistake_ = Mistake::kLockingUp;
        mistake_for_ = kLockUpTime;
    } else {
        mistake_ = Mistake::kMissingApex;
        mistake_for_ = kMissApexTime;
    }
}

float CarAIControl::next_random() {
    // A small fixed generator, so a race plays the same with the same seed on every machine.
    random_ = random_ * 1664525u + 1013904223u;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

}  // namespace lakerace
