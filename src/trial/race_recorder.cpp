/*
 * Waits for the start gate, then adds up game time on one clock and feeds the active cars' poses
 * to their tracks. The shared clock is what lets a replay place the cars together.
 */
#include "trial/race_recorder.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace lakerace {

size_t RaceRecorder::bytes() const {
    size_t total = sizeof(*this);
    for (const PoseTrack& track : tracks_)
        total += sizeof(track) + track.poses().capacity() * sizeof(Pose);
    return total;
}

void RaceRecorder::on_update() {
    if (!started_) {
        if (!startGate || !startGate->active_in_hierarchy())
            return;
        started_ = true;
        tracks_.assign(cars.size(), {});
        record(0.0);
        return;
    }
    const double delta = engine().time().game_delta();
    if (delta > 0.0)
        record(delta);
}

void RaceRecorder::record(double delta) {
    // record can run without the gate step that sizes the tracks; a changed car count also
    // restarts them empty.
    if (tracks_.size() != cars.size())
        tracks_.assign(cars.size(), {});
    seconds_ += delta;
    for (size_t i = 0; i < cars.size(); ++i) {
        const SceneObject* car = cars[i].get();
        if (car && car->active_in_hierarchy())
            tracks_[i].add(seconds_, {car->world_position(), car->world_rotation()});
    }
}

}  // namespace lakerace
