#include "race/race_hud.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"

namespace lakerace {

namespace {

constexpr double kMetresPerSecondToKmh = 3.6;

bool shown(const Handle<SceneObject>& object) {
    return object && object->active_in_hierarchy();
}

}  // namespace

void RaceHud::on_update() {
    read_lap();
    if (finish_on_show())
        times_.finish();
    times_.advance(engine().time().game_delta(), shown(clockGate));

    if (SceneObject* body = config_.object(car, "car")) {
        if (RigidBody* rigid = config_.component_on<RigidBody>(*body, "car")) {
            const double kmh = glm::length(rigid->velocity()) * kMetresPerSecondToKmh;
            show(speedText, "speedText", fmt::format("{} km/h", std::lround(kmh)));
        }
    }
    show(raceTimeText, "raceTimeText", "Time " + format_race_time(times_.race_seconds()));
    show(lapTimeText, "lapTimeText", "Lap " + format_race_time(times_.lap_seconds()));
    std::optional<double> best = times_.best_lap_seconds();
    show(bestLapText, "bestLapText", "Best " + (best ? format_race_time(*best) : "-:--.-"));
}

void RaceHud::read_lap() {
    TextLabel* label = config_.component(lapLabel, "lapLabel");
    if (!label)
        return;
    int lap = 0;
    const std::string& text = label->text;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), lap);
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
