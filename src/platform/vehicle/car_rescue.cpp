/*
 * Runs a rescue as a three-phase cycle stepped once a frame: driving, fading out, fading in. While
 * driving, the car's position moves `last_` along the rescue points, and a player's press or a
 * detected trouble starts the fade. The car is moved only once the fade is complete. `last_` links
 * the parts: the start picks it, crossings or a hold change it, and while it is -1 no rescue can
 * begin.
 */
#include "platform/vehicle/car_rescue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/audio/play_sound.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_user_control.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/player_buzz.h"

namespace lakerace {

namespace {

constexpr float kStuckSpeed = 1.0f;
constexpr float kPressing = 0.1f;  // throttle beyond this either way is trying to move
// The car's up this close to level or below: on its side or roof.
constexpr float kTippedUp = 0.3f;
// A car that goes into the lake splashes; every rescue whooshes it back onto the track.
constexpr char kSplashClip[] = "audio/splash.wav";
constexpr char kWhooshClip[] = "audio/whoosh.wav";

glm::vec3 ahead_of(const SceneObject& point) {
    return point.world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

// How far `position` is past the line through `point` across the track.
float past(const SceneObject& point, glm::vec3 position) {
    // Signed metres along the point's facing, whatever the sideways offset: for a point at z = 10
    // facing +Z, a car at z = 13 gives 3 and one at z = 8 gives -2.
    return glm::dot(position - point.world_position(), ahead_of(point));
}

}  // namespace

// Clears any earlier hold, so hold_point counts only after this has run. If the car is behind
// every point's line, `last_` stays -1 and follow_points does nothing until a point is held.
void CarRescue::on_start() {
    phase_ = Phase::kDriving;
    fade_ = 0.0f;
    rescues_ = 0;
    last_ = -1;
    held_ = false;
    if (!rescuePoints) {
        debug_log::error(fmt::format(
            "CarRescue on \"{}\": no rescuePoints; the car is never rescued", object().path()));
        return;
    }
    // The nearest point the car stands past is the one it passed last.
    const glm::vec3 here = object().world_position();
    const std::vector<SceneObject*>& points = this->points();
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < points.size(); ++i) {
        const float distance = glm::distance(points[i]->world_position(), here);
        if (past(*points[i], here) >= 0.0f && distance < nearest) {
            nearest = distance;
            last_ = static_cast<int>(i);
        }
    }
}

void CarRescue::Rescue() {
    rescue_for("called");
}

void CarRescue::hold_point(const SceneObject& point) {
    if (!rescuePoints)
        return;
    const std::vector<SceneObject*>& points = this->points();
    const auto found = std::find(points.begin(), points.end(), &point);
    if (found == points.end())
        return;
    last_ = static_cast<int>(found - points.begin());
    held_ = true;
}

// Keeps the `reason` pointer, not a copy, and reads it again when the move is logged, so the text
// must outlive the fade; string literals do.
void CarRescue::rescue_for(const char* reason) {
    auto* body = object().get_component<RigidBody>();
    if (phase_ != Phase::kDriving || last_ < 0 || (body && body->is_kinematic()))
        return;
    phase_ = Phase::kFadingOut;
    reason_ = reason;
    buzz_for_player(*this, kRescueBuzzMs);
}

void CarRescue::on_update() {
    const double dt = engine().time().game_delta();
    auto* car = object().get_component<CarController>();
    // With no game time passing, the fade and the trouble timers stand still.
    if (dt <= 0.0 || !car || !rescuePoints)
        return;
    // At 0.02 s a frame and a 0.4 s fade this is 0.05, so 20 frames each way; a fade time of 0
    // takes one frame.
    const float step = fadeSeconds > 0.0f ? static_cast<float>(dt) / fadeSeconds : 1.0f;
    switch (phase_) {
        case Phase::kDriving:
            follow_points();
            if (const char* why = asked_by_player() ? "asked for" : trouble(*car, dt)) {
                rescue_for(why);
                // rescue_for may refuse, for example with no point yet. Without the phase check a
                // refused car in the water would splash every frame.
                if (phase_ == Phase::kFadingOut && car->wheel_on(Surface::kWater))
                    play_sound(*this,
                               {.clip = {kSplashClip}, .position = object().world_position()});
            }
            break;
        case Phase::kFadingOut:
            fade_ = std::min(1.0f, fade_ + step);
            if (fade_ >= 1.0f) {
                // Moved before the whoosh is played, so the sound comes from the new place.
                move_to_last_point();
                play_sound(*this, {.clip = {kWhooshClip}, .position = object().world_position()});
                phase_ = Phase::kFadingIn;
            }
            break;
        case Phase::kFadingIn:
            fade_ = std::max(0.0f, fade_ - step);
            if (fade_ <= 0.0f)
                phase_ = Phase::kDriving;
            break;
    }
}

const std::vector<SceneObject*>& CarRescue::points() {
    const SceneObject* root = rescuePoints.get();
    // The returned list may be rebuilt by a later call, so references to it should not be kept
    // across changes to the tree.
    if (root != points_of_ || SceneObject::hierarchy_changes() != points_read_at_ || !root ||
        root->children().size() != points_children_) {
        points_ = root ? root->live_children() : std::vector<SceneObject*>();
        points_of_ = root;
        points_read_at_ = SceneObject::hierarchy_changes();
        points_children_ = root ? root->children().size() : 0;
    }
    return points_;
}

void CarRescue::follow_points() {
    const std::vector<SceneObject*>& points = this->points();
    if (points.empty() || last_ < 0 || held_)
        return;
    const glm::vec3 here = object().world_position();
    // A point's line has no ends, so without the reach a car elsewhere on the lap could cross it.
    auto near = [&](const SceneObject& point) {
        return glm::distance(point.world_position(), here) <= pointReach;
    };
    // The indices wrap round the lap: with 5 points, 4 steps on to 0 and 0 steps back to 4.
    // Several points may be passed in one frame, but `guard` stops the walk after one lap, even
    // when every point is within reach.
    const int count = static_cast<int>(points.size());
    // Forwards over the next point's line, or back behind the last one's.
    for (int guard = 0; guard < count; ++guard) {
        const SceneObject& next = *points[static_cast<size_t>((last_ + 1) % count)];
        const SceneObject& last = *points[static_cast<size_t>(last_)];
        if (near(next) && past(next, here) >= 0.0f)
            last_ = (last_ + 1) % count;
        else if (near(last) && past(last, here) < 0.0f)
            last_ = (last_ + count - 1) % count;
        else
            break;
    }
}

const char* CarRescue::trouble(const CarController& car, double dt) {
    auto* body = object().get_component<RigidBody>();
    // Time spent held still does not count towards being stuck or tipped.
    if (body && body->is_kinematic()) {
        stuck_for_ = tipped_for_ = 0.0;
        return nullptr;
    }
    const glm::vec3 up = object().world_rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // `up.y` is the cosine of the tilt, so 0.3 is about 73 degrees from upright. One frame above
    // it restarts the count.
    tipped_for_ = up.y < kTippedUp ? tipped_for_ + dt : 0.0;
    const bool pressing = std::abs(car.throttle()) > kPressing;
    stuck_for_ = pressing && std::abs(car.speed()) < kStuckSpeed ? stuck_for_ + dt : 0.0;
    if (car.wheel_on(Surface::kWater))
        return "in the water";
    if (object().world_position().y < lowestHeight)
        return "below the world";
    if (tipped_for_ >= roofSeconds)
        return "on its roof or side";
    if (stuck_for_ >= stuckSeconds)
        return "stuck";
    return nullptr;
}

bool CarRescue::asked_by_player() {
    auto* controls = object().get_component<CarUserControl>();
    const DriveInput* input = engine().services().find<DriveInput>();
    const bool pressed = controls && controls->is_running() && input && input->rescue;
    // Only the frame a press begins counts, so `asking_` must be updated after this comparison.
    const bool fresh = pressed && !asking_;
    asking_ = pressed;
    return fresh;
}

void CarRescue::move_to_last_point() {
    const std::vector<SceneObject*>& points = this->points();
    // The points may have become fewer since `last_` was set.
    if (last_ < 0 || static_cast<size_t>(last_) >= points.size())
        return;
    const SceneObject& point = *points[static_cast<size_t>(last_)];
    object().set_world_position(point.world_position() + glm::vec3(0.0f, dropHeight, 0.0f));
    object().set_world_rotation(point.world_rotation());
    if (auto* body = object().get_component<RigidBody>()) {
        body->set_velocity(glm::vec3(0.0f));
        body->set_angular_velocity(glm::vec3(0.0f));
    }
    // Otherwise time gathered before the move could start another rescue straight away.
    stuck_for_ = tipped_for_ = 0.0;
    ++rescues_;
    debug_log::info(
        fmt::format("\"{}\" rescued to point {} ({})", object().path(), last_ + 1, reason_));
}

}  // namespace lakerace
