/*
 * Runs the timed laps of one car and races it against its best. Each frame with game time moves
 * the trial clock, the circuit progress and the pose track together, then asks the lap clock
 * whether a split or a lap has just ended; on_split and on_lap turn that into labels, records and
 * a new ghost. The ghost is placed by the current lap time, so it and the player leave the line
 * together. seconds_ is the one time base for the track, the laps and the label timeouts.
 */
#include "trial/time_trial.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/data_files.h"
#include "platform/prefs/prefs_store.h"
#include "race/lap_times.h"
#include "race/race_hud.h"
#include "state/game_session.h"
#include "state/names.h"
#include "state/personal_bests.h"
#include "trial/ghost_store.h"

namespace lakerace {

namespace {

constexpr UiColor kGainColor = {0.3f, 0.95f, 0.35f, 1.0f};
constexpr UiColor kLossColor = {1.0f, 0.3f, 0.25f, 1.0f};
constexpr char kNoTime[] = "-:--.-";

std::string time_or_dash(const std::optional<double>& seconds) {
    return seconds ? format_race_time(*seconds) : kNoTime;
}

}  // namespace

std::string format_gain(double seconds) {
    const long hundredths = std::lround(std::abs(seconds) * 100.0);
    return fmt::format("{}{}.{:02}", seconds < 0.0 ? '-' : '+', hundredths / 100, hundredths % 100);
}

int TimeTrial::chosen_car() const {
    // As the race picks its car.
    return static_cast<int>(GameSession::of(*this).garage_car(garageCars.size()));
}

void TimeTrial::on_start() {
    car_ = chosen_car();
    show_car();
    WaypointCircuit* loop = config_.component(circuit);
    SceneObject* body = config_.object(car);
    // Leaves clock_ empty, and on_update does nothing without it.
    if (!loop || !body)
        return;
    route_ = loop->route();
    progress_.begin(route_, body->world_position());
    std::vector<double> points(sectorPoints.begin(), sectorPoints.end());
    clock_.emplace(route_.length(), std::move(points));

    best_seconds_ = personal_best::read(engine().services().get<PrefsStore>(),
                                        personal_best::trial_lap_key(car_));
    if (const DataFiles* files = engine().services().find<DataFiles>())
        ghost_lap_ = load_ghost(*files, car_);
    // With no time in the prefs, the ghost file's own lap time serves as the best to beat.
    if (!best_seconds_ && ghost_lap_)
        best_seconds_ = ghost_lap_->lap_seconds;
    (void)config_.set_active(pausepanel, false);
    (void)config_.set_active(ghost, false);
    write(lastLapText, "lastLapText", std::string("Last ") + kNoTime);
    write(bestLapText, "bestLapText", "Best " + time_or_dash(best_seconds_));
    (void)config_.set_active(gamecontrol, true);
}

void TimeTrial::show_car() {
    for (size_t i = 0; i < garageCars.size(); ++i) {
        if (!config_.set_element_active(garageCars, i, i == static_cast<size_t>(car_)))
            return;
    }
    for (size_t i = 0; i < ghostCars.size(); ++i) {
        if (!config_.set_element_active(ghostCars, i, i == static_cast<size_t>(car_)))
            return;
    }
}

void TimeTrial::on_update() {
    SceneObject* body = car.get();
    if (!clock_ || !body)
        return;
    const double delta = engine().time().game_delta();
    // Frames without game time, as in a pause, add nothing to the clock or track. The pose goes in
    // before the clock is asked, so the track already reaches this frame when on_lap cuts the lap
    // out of it.
    if (delta > 0.0) {
        seconds_ += delta;
        progress_.update(route_, body->world_position());
        track_.add(seconds_, world_pose(*body));
        const LapClock::Step step = clock_->update(seconds_, progress_.travelled());
        if (step.split)
            on_split(*step.split);
        // Must come before the drop below, which forgets the samples of the lap on_lap still has
        // to cut.
        if (step.lap_completed)
            on_lap(*step.lap_completed);
        // Only what this lap and the ghost's cut need stays in memory.
        if (step.lap_started)
            track_.drop_before(seconds_ - clock_->lap_seconds(seconds_));
    }
    move_ghost();

    if (RigidBody* rigid = body->get_component<RigidBody>())
        write(speedText, "speedText", format_speed(glm::length(rigid->velocity())));
    write(lapTimeText, "lapTimeText",
          "Lap " + (clock_->on_lap() ? format_race_time(clock_->lap_seconds(seconds_)) : kNoTime));
    // split_until_ starts at 0, so the label is hidden until a first split or lap sets a later
    // time.
    if (SceneObject* shown = splitText ? &splitText->object() : nullptr)
        shown->set_active(seconds_ < split_until_);
    if (SceneObject* shown = noticeText ? &noticeText->object() : nullptr)
        shown->set_active(seconds_ < notice_until_);
}

// Measures against the ghost's splits: 30.89 s where the ghost had 31.20 shows "-0.31" in green.
// Without a ghost split to compare, the plain time is shown in white, which also clears the last
// colour.
void TimeTrial::on_split(size_t split) {
    const double at = clock_->splits()[split];
    lastSplits.assign(clock_->splits().begin(), clock_->splits().end());
    const std::string sector = fmt::format("Sector {}", split + 1);
    if (ghost_lap_ && split < ghost_lap_->splits.size()) {
        const double gain = at - ghost_lap_->splits[split];
        lastSplitGain = static_cast<float>(gain);
        write(splitText, "splitText", sector + "  " + format_gain(gain),
              gain < 0.0 ? kGainColor : kLossColor);
    } else {
        lastSplitGain = 0.0f;
        write(splitText, "splitText", sector + "  " + format_race_time(at), kWhite);
    }
    split_until_ = seconds_ + kNoticeSeconds;
}

void TimeTrial::on_lap(double lap_seconds) {
    ++lapsDone;
    lastLap = static_cast<float>(lap_seconds);
    const std::vector<double> splits = clock_->last_lap_splits();
    lastSplits.assign(splits.begin(), splits.end());
    write(lastLapText, "lastLapText", "Last " + format_race_time(lap_seconds));
    // The line is the last sector's end: the whole lap against the best.
    if (best_seconds_) {
        // Taken before best_seconds_ is replaced further down, or a new best would be compared
        // with itself.
        const double gain = lap_seconds - *best_seconds_;
        write(splitText, "splitText", "Lap  " + format_gain(gain),
              gain < 0.0 ? kGainColor : kLossColor);
        split_until_ = seconds_ + kNoticeSeconds;
    }
    PrefsStore& prefs = engine().services().get<PrefsStore>();
    // A lap that sets no record ends here, leaving the best time and the ghost as they were.
    if (!personal_best::record(prefs, personal_best::trial_lap_key(car_), lap_seconds))
        return;
    best_seconds_ = lap_seconds;
    write(bestLapText, "bestLapText", "Best " + format_race_time(lap_seconds));
    write(noticeText, "noticeText", "New best lap " + format_race_time(lap_seconds));
    notice_until_ = seconds_ + kNoticeSeconds;
    // The clock is already in the next lap, so the time into it is taken off to find the crossing.
    // At 95.02 s with 0.01 s of the new lap gone, the lap ended at 95.01; a lap of 47.30 s then
    // began at 47.71.
    const double end = seconds_ - clock_->lap_seconds(seconds_);
    std::optional<GhostLap> lap = cut_lap(track_, end - lap_seconds, end);
    if (!lap)
        return;
    lap->car = car_;
    lap->splits = splits;
    if (const DataFiles* files = engine().services().find<DataFiles>()) {
        // A failed save only logs a warning; the new ghost is still raced for the rest of this
        // trial.
        if (Status saved = save_ghost(*files, *lap); !saved.ok())
            debug_log::warning("the best lap's ghost is not kept: " + saved.message());
    }
    ghost_lap_ = std::move(lap);
}

// Looks the ghost's pose up by the player's time into the lap. Off a lap, without a ghost, or when
// no pose comes back for that time, the ghost is hidden.
void TimeTrial::move_ghost() {
    std::optional<Pose> pose;
    if (ghost_lap_ && clock_->on_lap())
        pose = ghost_lap_->pose_at(clock_->lap_seconds(seconds_));
    ghostShown = pose.has_value();
    SceneObject* shown = ghost.get();
    if (!shown)
        return;
    shown->set_active(ghostShown);
    if (pose) {
        shown->set_world_position(pose->position);
        shown->set_world_rotation(pose->rotation);
    }
}

void TimeTrial::write(const Handle<TextLabel>& label, std::string_view field,
                      const std::string& text, std::optional<UiColor> color) {
    TextLabel* target = config_.component(label, field);
    if (!target)
        return;
    target->text = text;
    // Without a colour given, the label keeps the one it has.
    if (color)
        target->color = *color;
}

// A time scale of 0 stops game time, and with it the lap clock and the recording in on_update.
void TimeTrial::pause() {
    engine().time().set_time_scale(0.0);
    (void)(config_.set_active(gamecontrol, false) && config_.set_active(pausepanel, true));
}

void TimeTrial::resume() {
    engine().time().set_time_scale(1.0);
    (void)(config_.set_active(pausepanel, false) && config_.set_active(gamecontrol, true));
}

// Asks for the running scene again by name, so the trial starts over from on_start.
void TimeTrial::restart() {
    leave_for(object().scene().name());
}

void TimeTrial::mainmenu() {
    // Back to the mode panel, where the time trial was chosen.
    GameSession::of(*this).menu_opens_on_modes = 1;
    leave_for(scene_name::kMenu);
}

void TimeTrial::leave_for(std::string_view scene) {
    // Undoes the zero scale of a pause, since the pause panel can lead here and the next scene
    // should not begin with time stopped.
    engine().time().set_time_scale(1.0);
    (void)engine().scenes().request_switch(std::string(scene));
}

}  // namespace lakerace
