/*
 * Runs a race from set-up to its win or loss screen. Set-up hides what levels share, shows what
 * the chosen level needs and starts a chain of scheduled steps: Animated22, the countdown beeps,
 * DriveCameraON and GOOff. After that on_update compares checkpoint counts and the rivals' laps
 * with the level's row and switches lap stages, freezes finished rivals and declares the result.
 * The session carries the checkpoint counts, the music flags and the pending finish. Most steps
 * stop at the first scene object that cannot be found, so the order of their lookups decides how
 * much has already changed.
 */
#include "race/game_manager.h"

#include <array>

#include <fmt/format.h>

#include "platform/audio/play_sound.h"
#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/lap_collider_enable.h"
#include "race/level_row.h"
#include "state/names.h"

namespace lakerace {

namespace {

using ObjectField = Handle<SceneObject> GameManager::*;

// Both tables are indexed by a rival's number less one, while kFinished goes by the rival's place
// in the level's row. In a row listing rivals 2 and 3, rival 3 has place 1, so its finish sets
// chkCar2 but schedules StopCar3.
constexpr ObjectField kRivals[] = {&GameManager::Lap1Car1Race, &GameManager::Lap1Car2Race,
                                   &GameManager::Lap1Car3Race};
constexpr void (GameManager::*kFreezeSteps[])() = {&GameManager::StopCar1, &GameManager::StopCar2,
                                                   &GameManager::StopCar3};
// The flag the first, second and third rival of a level's row sets when it finishes.
constexpr bool GameManager::*kFinished[] = {&GameManager::chkCar1, &GameManager::chkCar2,
                                            &GameManager::chkCar3};

// The lap stages in race order; rule k of a level hides stage k and shows the next, or the
// finish after the last rule.
constexpr ObjectField kStages[] = {&GameManager::startLap,  &GameManager::firstlap,
                                   &GameManager::Secondlap, &GameManager::thirdlap,
                                   &GameManager::fourthlap, &GameManager::fifthlap};
// One-shot guards of rule k, shared by all levels; a level with a single rule has none, and
// that rule fires every frame its count is past the threshold.
constexpr bool GameManager::*kGuards[] = {&GameManager::playOnce,  &GameManager::playOnce1,
                                          &GameManager::playOnce2, &GameManager::playOnce3,
                                          &GameManager::playOnce4, &GameManager::playOnce5};

}  // namespace

void GameManager::on_start() {
    set_up_race();
}

// Flags and counts are reset and shared objects hidden before the mode is looked at, so the mode's
// own branch only has to switch on what it needs. A failed lookup leaves the set-up where it
// stands, with no intro scheduled.
void GameManager::set_up_race() {
    chkCar1 = chkCar2 = chkCar3 = false;
    freeOn = levelf3 = levelf6 = false;

    // One player car for each of the garage's cars.
    for (size_t i = 0; i < Cars_play.size(); ++i) {
        if (!config_.set_element_active(Cars_play, i, false))
            return;
    }
    const size_t chosen = session().garage_car(Cars_play.size());
    if (!config_.set_element_active(Cars_play, chosen, true))
        return;

    GameSession& session = this->session();
    const GameSession::Race& race = session.race(*this);
    selectLevel = race.level;
    if (!config_.set_active(levelcompletepanel, false) || !config_.set_active(pausepanel, false) ||
        !config_.set_active(finishLap, false))
        return;

    playOnce = playOnce1 = playOnce2 = playOnce3 = playOnce4 = playOnce5 = playOnce6 = false;
    // The session is told the number of levels before their counters are asked for. A level
    // without a counter is skipped here, and is_level() turns it down later.
    session.count_levels(level_total());
    for (int level = 1; level <= level_total(); ++level) {
        if (int* count = session.checkpoints_of(level))
            *count = 0;
    }

    // The four lists hold one element per level. Hiding them all first means that only the element
    // set_up_level() shows is left on.
    for (const auto* array : {&LapsCarPath, &LapCheckComplete, &Blockage, &PositionCheck}) {
        for (size_t i = 0; i < array->size(); ++i) {
            if (!config_.set_element_active(*array, i, false))
                return;
        }
    }

    checkMode = race.mode;
    if (checkMode == game_mode::kChampionship) {
        levelselect = race.level;
        if (is_level(levelselect) && !set_up_level(levelselect))
            return;
        // The intro runs whatever the level, even one with nothing set up.
        if (!config_.set_active(gamecontrol, false) || !config_.set_active(drivecamera, false) ||
            !config_.set_active(animatedCamera, true))
            return;
        schedule(&GameManager::Animated22, kFirstIntroSeconds);
    } else if (checkMode == game_mode::kFree) {
        set_up_free_mode();
    }
}

// Returns false when the row or an object is missing, and the caller then starts no intro.
// Whatever was switched on before the gap stays on.
bool GameManager::set_up_level(int level) {
    const LevelRow* race = level_row(level);
    if (!race)
        return false;
    // Exactly one of the two flags goes up. set_race_music() reads them later to know which track
    // a pause silences and a resume brings back.
    const bool early = race->musicGroup == LevelRow::kEarlyMusic;
    (early ? levelf3 : levelf6) = true;
    play_only(early ? session().early_levels_music : session().late_levels_music);

    TextLabel* laps = config_.component(TotalLap);
    if (!laps)
        return false;
    laps->text = fmt::format("/{}", race->laps);
    TextLabel* racers = config_.component(TotalCarPos);
    if (!racers)
        return false;
    // The player counts as a racer too, so a row with three rivals shows "/4".
    racers->text = fmt::format("/{}", race->rivals.size() + 1);

    // Shown, not started: the drivers stay off until the intro ends.
    for (int number : race->rivals) {
        SceneObject* car = rival(number);
        if (!car)
            return false;
        car->set_active(true);
    }

    // Levels count from 1 and list elements from 0, so level 4 uses element 3. The chain stops at
    // the first element that fails and leaves the later ones hidden.
    const auto element = static_cast<size_t>(level - 1);
    return config_.set_element_active(Blockage, element, true) &&
           config_.set_element_active(LapsCarPath, element, true) &&
           config_.set_element_active(LapCheckComplete, element, true) &&
           config_.set_element_active(PositionCheck, element, true);
}

// freeOn makes pause and resume act on the free-drive track, as the level flags do in a
// championship.
void GameManager::set_up_free_mode() {
    freeOn = true;
    play_only(session().free_drive_music);
    // Free mode keeps the scene's own cameras and game-control state: no intro.
    if (config_.set_active(playerCarPosition, false) && config_.set_active(LapOff, false))
        config_.set_active(PositionOff, false);
}

// `music` must refer to one of the three session flags cleared here. It is set after the clearing,
// since the other order would wipe it out again.
void GameManager::play_only(bool& music) {
    GameSession& session = this->session();
    session.early_levels_music = session.late_levels_music = session.free_drive_music = false;
    music = true;
}

// Only the track whose mode flag is up is touched. Once GameCompletePanel() has lowered all three
// flags, this does nothing.
void GameManager::set_race_music(bool playing) {
    GameSession& session = this->session();
    if (freeOn)
        session.free_drive_music = playing;
    if (levelf3)
        session.early_levels_music = playing;
    if (levelf6)
        session.late_levels_music = playing;
}

// Second part of the intro. The beeps are timed back from DriveCameraON: the first sounds
// kCountdownBeeps seconds before it and the last one second before it. kSecondIntroSeconds must
// therefore be no less than kCountdownBeeps, or the first delays would be negative.
void GameManager::Animated22() {
    if (config_.set_active(animatedCamera, false) && config_.set_active(animatedCamera22, true)) {
        schedule(&GameManager::DriveCameraON, kSecondIntroSeconds);
        countdown_left_ = kCountdownBeeps;
        for (int beep = kCountdownBeeps; beep >= 1; --beep)
            schedule(&GameManager::CountdownBeep, kSecondIntroSeconds - beep);
    }
}

// The beep sounds even in a scene without a sign. With one, the number shown starts at
// kCountdownBeeps, set by Animated22(), and falls by one per beep to 1.
void GameManager::CountdownBeep() {
    play_sound(*this, {.clip = {std::string(sound::kCountdownBeep)}});
    SceneObject* sign = countdownText.get();
    if (!sign || countdown_left_ < 1)
        return;
    if (TextLabel* label = sign->get_component<TextLabel>())
        label->text = std::to_string(countdown_left_);
    // Switched on anew, so its pop-in starts again for each number.
    sign->set_active(false);
    sign->set_active(true);
    --countdown_left_;
}

// Ends the intro and hands the race over to the drivers and the player. A missing driver returns
// before the start sound, the camera change and the game controls, though the drivers ahead of it
// are already enabled.
void GameManager::DriveCameraON() {
    // All three drivers, whatever the level: a car the set-up left hidden does not run.
    for (int car = 1; car <= 3; ++car) {
        SceneObject* object = rival(car);
        auto* driver =
            object ? config_.component_on<CarAIControl>(*object, rival_field(car)) : nullptr;
        if (!driver)
            return;
        driver->set_enabled(true);
    }
    play_sound(*this, {.clip = {std::string(sound::kGo)}});
    if (SceneObject* sign = countdownText.get())
        sign->set_active(false);
    // The camera flown in the intro goes off before the driving camera comes on, and the sign's
    // removal is scheduled only if every switch worked.
    if (config_.set_active(GoText, true) && config_.set_active(animatedCamera22, false) &&
        config_.set_active(drivecamera, true) && config_.set_active(gamecontrol, true))
        schedule(&GameManager::GOOff, kGoSignSeconds);
}

void GameManager::GOOff() {
    config_.set_active(GoText, false);
}

// Silences the race's track and stops time before touching the panels, so both hold even if a
// panel is missing. resume() undoes the same steps.
void GameManager::pause() {
    set_race_music(false);
    engine().time().set_time_scale(0.0);
    if (config_.set_active(gamecontrol, false))
        config_.set_active(pausepanel, true);
}

void GameManager::resume() {
    set_race_music(true);
    engine().time().set_time_scale(1.0);
    if (config_.set_active(pausepanel, false))
        config_.set_active(gamecontrol, true);
}

// A pause, a loss and the win panel all leave the time scale at 0, so it goes back to 1 before the
// scene is asked for again.
void GameManager::restart() {
    engine().time().set_time_scale(1.0);
    leave_for(scene_name::kRace);
}

void GameManager::mainmenu() {
    engine().time().set_time_scale(1.0);
    if (config_.set_active(levelcompletepanel, false))
        leave_for(scene_name::kMenu);
}

// Goes to the menu, not straight into a race; the session flag is set first so that the menu can
// read it when it opens.
void GameManager::nextlevel() {
    engine().time().set_time_scale(1.0);
    session().menu_opens_on_modes = 1;
    if (config_.set_active(levelcompletepanel, false))
        leave_for(scene_name::kMenu);
}

// While leaving_ is true, on_update() and GameCompletePanel() do nothing, so a race on its way out
// can no longer be won, lost or stopped. A refused switch leaves it false.
void GameManager::leave_for(std::string_view scene) {
    // A refused name is logged by the scene manager; the race then goes on.
    leaving_ = engine().scenes().request_switch(scene).ok();
}

// Scheduled by check_win() once the win banner has had its time. Without the leaving_ test, a step
// falling due after a restart was asked for would set the time scale back to 0.
void GameManager::GameCompletePanel() {
    if (leaving_)
        return;
    freeOn = levelf3 = levelf6 = false;
    session().early_levels_music = session().late_levels_music = false;
    if (!config_.set_active(gameWin, false) || !config_.set_active(levelcompletepanel, true))
        return;
    ShowAdOnce = true;
    engine().time().set_time_scale(0.0);
}

// The three StopCar methods exist because a scheduled step is a method without arguments, so the
// rival's number has to be part of the method chosen from kFreezeSteps.
void GameManager::StopCar1() {
    freeze_rival(1);
}

void GameManager::StopCar2() {
    freeze_rival(2);
}

void GameManager::StopCar3() {
    freeze_rival(3);
}

// `car` must be 1 to 3, as it indexes the table directly. The result is null when the object is
// missing, and callers test for that.
SceneObject* GameManager::rival(int car) {
    return config_.object(this->*kRivals[car - 1]);
}

// Passes the address of the member itself, not of a copy, because the name is looked up from where
// the field lies.
std::string GameManager::rival_field(int car) const {
    return config_.name_of(&(this->*kRivals[car - 1]));
}

// A kinematic body is no longer moved by forces or collisions, so the finished rival stays in view
// without being pushed along.
void GameManager::freeze_rival(int car) {
    SceneObject* object = rival(car);
    if (!object)
        return;
    if (auto* body = config_.component_on<RigidBody>(*object, rival_field(car)))
        body->set_kinematic(true);
}

// The order matters: rivals' finishes are recorded before the loss is judged on them, and the loss
// is judged before the win clears the pending finish. A false result skips the rest of this frame
// only. The win check also runs when selectLevel is not a valid level.
void GameManager::on_update() {
    if (leaving_)
        return;
    if (!switch_lap_stages())
        return;
    if (is_level(selectLevel) && (!check_rivals_finish() || !check_failure()))
        return;
    check_win();
}

int GameManager::level_total() const {
    return static_cast<int>(levelRows.size());
}

// A level needs both a row and a checkpoint counter in the session, which is why callers may
// dereference the counter after this test.
bool GameManager::is_level(int level) const {
    return level >= 1 && level <= level_total() && session().checkpoints_of(level);
}

// Called every frame, so the rows are checked together once and the results kept, null ones
// included. They are worked out again only when the number of rows changes; an edit that keeps the
// number the same does not trigger it.
const LevelRow* GameManager::level_row(int level) {
    if (checked_rows_.size() != levelRows.size()) {
        checked_rows_.clear();
        for (int row = 1; row <= level_total(); ++row)
            checked_rows_.push_back(find_level_row(config_, levelRows, "levelRows", row));
    }
    return level >= 1 && level <= level_total() ? checked_rows_[static_cast<size_t>(level - 1)]
                                                : nullptr;
}

// Goes through all levels, not just the chosen one; the others' counts were zeroed at set-up. With
// thresholds 5 and 10, a count of 6 hides startLap and shows firstlap, and 11 hides firstlap and
// shows finishLap. A count of exactly 5 does nothing yet. A count that jumps straight to 11 fires
// both rules in one frame, in order. The stage and guard tables allow at most six thresholds.
bool GameManager::switch_lap_stages() {
    for (int level = 1; level <= level_total(); ++level) {
        const LevelRow* row = is_level(level) ? level_row(level) : nullptr;
        if (!row)
            continue;
        const std::vector<int>& thresholds = row->lapThresholds;
        for (size_t rule = 0; rule < thresholds.size(); ++rule) {
            const bool last = rule + 1 == thresholds.size();
            bool GameManager::*guard = thresholds.size() == 1 ? nullptr : kGuards[rule];
            if ((guard && this->*guard) || *session().checkpoints_of(level) <= thresholds[rule])
                continue;
            const ObjectField hide = kStages[rule];
            const ObjectField show = last ? &GameManager::finishLap : kStages[rule + 1];
            // Everything the switch needs is looked up first, so a gap stops it before any
            // change.
            SceneObject* ending = config_.object(this->*hide);
            SceneObject* next = ending ? config_.object(this->*show) : nullptr;
            if (!next)
                return false;
            LapColliderEnable* set = nullptr;
            // Only a switch to another lap stage needs the level's collider set; the last rule
            // shows the finish and leaves `set` null.
            if (!last) {
                const auto element = static_cast<size_t>(level - 1);
                SceneObject* set_object = config_.element(LapCheckComplete, element);
                set = set_object
                          ? config_.component_on<LapColliderEnable>(
                                *set_object, "LapCheckComplete[" + std::to_string(element) + "]")
                          : nullptr;
                if (!set)
                    return false;
            }
            ending->set_active(false);
            next->set_active(true);
            if (guard)
                this->*guard = true;
            if (set)
                set->flags = 1;
        }
    }
    return true;
}

// Returns false if the row or a driver is missing, before any finish is recorded. laps[i] and
// kFinished[i] both go by place in the row, which can hold at most three rivals.
bool GameManager::check_rivals_finish() {
    const LevelRow* race = level_row(selectLevel);
    if (!race)
        return false;
    // Every driver's lap count is read before any is tested.
    std::array<int, 3> laps{};
    for (size_t i = 0; i < race->rivals.size(); ++i) {
        const int car = race->rivals[i];
        SceneObject* object = rival(car);
        auto* driver =
            object ? config_.component_on<CarAIControl>(*object, rival_field(car)) : nullptr;
        if (!driver)
            return false;
        laps[i] = driver->lap_count();
    }
    for (size_t i = 0; i < race->rivals.size(); ++i) {
        // A finished car's count stays at the level's laps; it is frozen once, not every frame.
        if (laps[i] == race->laps && !(this->*kFinished[i])) {
            // The flag goes up now, but the freeze waits for the delay at the same place in
            // freezeDelays, so the car rolls on past the line. In a row of rivals 3 and 1, rival 1
            // sets chkCar2 and schedules StopCar1 after freezeDelays[1].
            this->*kFinished[i] = true;
            schedule(kFreezeSteps[race->rivals[i] - 1], race->freezeDelays[i]);
        }
    }
    return true;
}

// The race is lost when every rival in the row has finished before the player. True means the
// frame may go on, not that the race was lost.
bool GameManager::check_failure() {
    const LevelRow* race = level_row(selectLevel);
    if (!race)
        return false;
    for (size_t i = 0; i < race->rivals.size(); ++i) {
        if (!(this->*kFinished[i]))
            return true;
    }
    // A pending finish means the player got there in time, so it goes to check_win() even if the
    // last rival finished in the same frame. won_ is needed as well because check_win() sets the
    // pending finish back to 0.
    if (session().finish_pending != 0 || won_ || lost_)
        return true;
    // Set before the panel is looked up, so the loss is handled once even when the panel is
    // missing.
    lost_ = true;
    engine().time().set_time_scale(0.0);
    if (!config_.set_active(failedpanel, true))
        return false;
    play_sound(*this, {.clip = {std::string(sound::kLossSting)}});
    ShowAdOnce = true;
    return true;
}

// Acts on a pending finish of 1 and clears it only at the end. If an object is missing, the finish
// stays pending, which keeps check_failure() from declaring a loss, and the next frame tries
// again.
void GameManager::check_win() {
    if (session().finish_pending != 1)
        return;
    // Winning a level unlocks what the next one offers; the last unlocks nothing more.
    if (selectLevel >= 1 && selectLevel < level_total())
        engine().services().get<PrefsStore>().set_int(prefs_key::level_complete(selectLevel), 1);
    if (!config_.set_active(gameWin, true))
        return;
    SceneObject* player = config_.object(GetplayerCar);
    auto* body = player ? config_.component_on<RigidBody>(*player, "GetplayerCar") : nullptr;
    if (!body)
        return;
    // Holds the player's car still while the banner shows. Time keeps running until
    // GameCompletePanel() stops it, since that step still has to fall due.
    body->set_kinematic(true);
    schedule(&GameManager::GameCompletePanel, kWinBannerSeconds);
    session().finish_pending = 0;
    won_ = true;
}

}  // namespace lakerace
