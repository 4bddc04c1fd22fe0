/*
 * Refreshes the speed and time labels in each update from the car's rigid body and a LapTimes
 * object. Lap and finish events are fed into the times first, then the clock advances, and the
 * labels are written last, so they already reflect this frame's events.
 */
#include "race/race_hud.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

namespace {

constexpr double kMetresPerSecondToKmh = 3.6;
// A car at rest on its springs still creeps a little; below this it reads as standing.
constexpr double kStandingKmh = 1.5;

bool shown(const Handle<SceneObject>& object) {
    return object && object->active_in_hierarchy();
}

}  // namespace

std::string format_speed(double metres_per_second) {
    const double kmh = std::abs(metres_per_second) * kMetresPerSecondToKmh;
    // The standing test comes before rounding: 1.4 km/h reads 0 and 1.6 rounds to 2, so a reading
    // of 1 never appears. A speed of 10 m/s reads 36.
    return fmt::format("{} km/h", kmh < kStandingKmh ? 0 : std::lround(kmh));
}

void RaceHud::on_start() {
    // Outside free mode, or without a circuit, free_laps_ stays empty. time_free_laps dereferences
    // it unchecked, so on_update must test it first.
    if (GameSession::of(*this).race(*this).mode != game_mode::kFree || !circuit)
        return;
    if (WaypointCircuit* loop = config_.component(circuit))
        free_laps_.emplace(loop->route());
}

void RaceHud::time_free_laps() {
    SceneObject* body = config_.object(car);
    if (!body || !shown(clockGate))
        return;
    switch (free_laps_->advance(body->world_position())) {
        case StartLine::Crossing::kLapEnded:
            times_.next_lap();
            break;
        case StartLine::Crossing::kLapStarted:
            times_.restart_lap();
            break;
        case StartLine::Crossing::kNone:
            break;
    }
}

void RaceHud::on_update() {
    read_lap();
    if (free_laps_)
        time_free_laps();
    // The finish is reported before the clock advances, so finish() is called before this frame's
    // delta is added. The call repeats in later frames while a finish object stays on show.
    if (finish_on_show())
        times_.finish();
    times_.advance(engine().time().game_delta(), shown(clockGate));

    if (SceneObject* body = config_.object(car)) {
        if (RigidBody* rigid = config_.component_on<RigidBody>(*body, "car")) {
            show(speedText, "speedText", format_speed(glm::length(rigid->velocity())));
        }
    }
    show(raceTimeText, "raceTimeText", "Time " + format_race_time(times_.race_seconds()));
    show(lapTimeText, "lapTimeText",
         (times_.finished() ? "Last lap " : "Lap ") + format_race_time(times_.lap_seconds()));
    std::optional<double> best = times_.best_lap_seconds();
    show(bestLapText, "bestLapText", "Best " + (best ? format_race_time(*best) : "-:--.-"));
}

void RaceHud::read_lap() {
    TextLabel* label = config_.component(lapLabel);
    if (!label)
        return;
    int lap = 0;
    const std::string& text = label->text;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), lap);
    // The whole text must be a number: "2" is passed on, while "2/3" or an empty label reports no
    // lap this frame.
    if (error == std::errc() && end == text.data() + text.size())
        times_.reach_lap(lap);
}

bool RaceHud::finish_on_show() const {
    for (const Handle<SceneObject>& object : finishShown) {
        if (shown(object))
            return true;
    }
    return false;
}

void RaceHud::show(const Handle<TextLabel>& label, std::string_view field,
                   const std::string& text) {
    if (TextLabel* target = config_.component(label, field))
        target->text = text;
}

}  // namespace lakerace
