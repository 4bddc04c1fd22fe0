#include "platform/vehicle/car_sound.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/player_buzz.h"

namespace lakerace {

namespace {

enum Slot { kEngineSlot, kSquealSlot };

struct Gear {
    float top_share;  // of top speed, where it shifts up
    float low_revs;   // revs at the speed it starts from
};
constexpr std::array<Gear, 4> kGears = {
    {{0.2f, 0.0f}, {0.42f, 0.45f}, {0.7f, 0.55f}, {1.0f, 0.62f}}};
constexpr float kEngineLevel = 0.5f;
// Sideways speed (m/s) from which the tyres start to squeal, and where the squeal is loudest.
constexpr float kSlideStart = 2.5f;
constexpr float kSlideFull = 9.0f;
// A change of velocity (m/s) within one frame beyond this is an impact, not driving.
constexpr float kImpactJolt = 3.0f;
constexpr float kHardestJolt = 12.0f;
constexpr double kImpactGap = 0.25;  // s between thuds, so one crash is one thud
// Moving further than this in a frame is a reset to a new place, not a crash.
constexpr float kJumpMetres = 5.0f;

}  // namespace

float CarSound::engine_revs(float speed_share, float throttle) {
    float share = std::clamp(speed_share, 0.0f, 1.0f);
    float low_share = 0.0f;
    for (const Gear& gear : kGears) {
        if (share <= gear.top_share || &gear == &kGears.back()) {
            float within = (share - low_share) / (gear.top_share - low_share);
            float revs = gear.low_revs + (0.95f - gear.low_revs) * within;
            // Under throttle the engine pulls a little above the road speed (the clutch slips
            // off the line); off throttle it falls back.
            float pull = 0.08f * std::clamp(throttle, 0.0f, 1.0f) * (1.0f - within);
            return std::clamp(revs + pull, 0.0f, 1.0f);
        }
        low_share = gear.top_share;
    }
    return 1.0f;
}

CarController* CarSound::car() const {
    CarController* car = object().get_component<CarController>();
    if (!car && object().parent())
        car = object().parent()->get_component<CarController>();
    return car;
}

EngineVoice CarSound::voice() const {
    return {.cylinders = cylinders,
            .idle_rpm = idleRpm,
            .max_rpm = maxRpm,
            .resonance_hz = exhaustNote,
            .roughness = roughness,
            .brightness = brightness};
}

void CarSound::on_update() {
    CarController* controller = car();
    if (!controller) {
        if (!reported_)
            debug_log::info(fmt::format(
                "CarSound on \"{}\": no CarController on the object or its parent; silent",
                object().path()));
        reported_ = true;
        return;
    }
    AudioBackend* audio = engine().services().find<AudioBackend>();
    RigidBody* body = controller->body();
    if (!audio || !body)
        return;
    glm::vec3 position = controller->object().world_position();
    glm::vec3 velocity = body->velocity();
    float speed = std::abs(controller->speed());
    float throttle = std::abs(controller->throttle());
    audio->hold(*this, kEngineSlot,
                {.engine = voice(),
                 .revs = engine_revs(speed / std::max(controller->topSpeed, 1.0f), throttle),
                 .throttle = throttle,
                 .volume = volume * kEngineLevel,
                 .position = position});

    glm::vec3 forward = controller->forward();
    glm::vec3 sideways = velocity - forward * glm::dot(velocity, forward);
    sideways.y = 0.0f;
    float slide = (glm::length(sideways) - kSlideStart) / (kSlideFull - kSlideStart);
    if (slide > 0.0f && controller->wheels_on_ground() >= 2) {
        float squeal = std::min(slide, 1.0f);
        audio->hold(*this, kSquealSlot,
                    {.clip = squealClip,
                     .volume = volume * squeal,
                     .pitch = 0.9f + 0.2f * squeal,
                     .position = position});
    }
    listen_for_impact(*controller, velocity, position);
}

void CarSound::listen_for_impact(const CarController& controller, glm::vec3 velocity,
                                 glm::vec3 position) {
    bool moving = controller.body()->simulated() && engine().time().game_delta() > 0.0;
    bool jumped = glm::length(position - last_position_) > kJumpMetres;
    if (moving && moving_ && !jumped) {
        float jolt = glm::length(velocity - last_velocity_);
        double now = engine().time().game_time();
        if (jolt > kImpactJolt && now - last_impact_ > kImpactGap) {
            last_impact_ = now;
            buzz_for_player(*this, kCrashBuzzMs);
            float hardness = std::min((jolt - kImpactJolt) / (kHardestJolt - kImpactJolt), 1.0f);
            engine().services().find<AudioBackend>()->play_effect(
                {.clip = impactClip,
                 .volume = volume * (0.35f + 0.65f * hardness),
                 .pitch = 1.1f - 0.2f * hardness,
                 .position = position});
        }
    }
    if (engine().time().game_delta() > 0.0 || !moving) {
        last_velocity_ = velocity;
        last_position_ = position;
    }
    moving_ = moving;
}

}  // namespace lakerace
