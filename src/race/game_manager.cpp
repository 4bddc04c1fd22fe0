#include "race/game_manager.h"

#include <array>

#include "platform/audio/play_sound.h"
#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/lap_collider_enable.h"
#include "state/names.h"

namespace lakerace {

namespace {

constexpr int kLevels = 6;
constexpr size_t kPlayerCars = 4;

bool is_level(int level) {
    return level >= 1 && level <= kLevels;
}

using ObjectField = Handle<SceneObject> GameManager::*;

struct NamedObject {
    ObjectField member;
    const char* name;
};

constexpr NamedObject kRivals[] = {{&GameManager::Lap1Car1Race, "Lap1Car1Race"},
                                   {&GameManager::Lap1Car2Race, "Lap1Car2Race"},
                                   {&GameManager::Lap1Car3Race, "Lap1Car3Race"}};

// A rival of a level: which car, the flag its finish sets, and the step that freezes it how many
// seconds of game time later.
struct RacingRival {
    int car;
    bool GameManager::*finished;
    const char* freeze_step;
    double freeze_delay;
};

struct LevelRace {
    bool GameManager::*group;
    bool* music;
    const char* total_laps;
    const char* total_racers;
    size_t rival_count;
    std::array<RacingRival, 3> rivals;
};

// Level L is raced over L laps. Level 1 is against car 1, level 2 against cars 1 and 3 (whose
// finish counts as the second rival's), the others against all three.
constexpr RacingRival kFirstRival{1, &GameManager::chkCar1, "StopCar1", 3.0};
constexpr std::array<RacingRival, 3> kLevel1Field = {kFirstRival};
constexpr std::array<RacingRival, 3> kLevel2Field = {
    kFirstRival, RacingRival{3, &GameManager::chkCar2, "StopCar3", 4.0}};
constexpr std::array<RacingRival, 3> kLevel3Field = {
    RacingRival{1, &GameManager::chkCar1, "StopCar1", 3.2},
    RacingRival{2, &GameManager::chkCar2, "StopCar2", 3.5},
    RacingRival{3, &GameManager::chkCar3, "StopCar3", 3.7}};
constexpr std::array<RacingRival, 3> kFullField = {
    RacingRival{1, &GameManager::chkCar1, "StopCar1", 3.2},
    RacingRival{2, &GameManager::chkCar2, "StopCar2", 3.5},
    RacingRival{3, &GameManager::chkCar3, "StopCar3", 3.8}};
bool* const kEarlyMusic = &firstthreelevelSoundFields::frstthreelevelStatus;
bool* const kLateMusic = &fourSixLevelSoundFields::fourSixlevelStatus;

const LevelRace kLevelRaces[kLevels] = {
    {&GameManager::levelf3, kEarlyMusic, "/1", "/2", 1, kLevel1Field},
    {&GameManager::levelf3, kEarlyMusic, "/2", "/3", 2, kLevel2Field},
    {&GameManager::levelf3, kEarlyMusic, "/3", "/4", 3, kLevel3Field},
    {&GameManager::levelf6, kLateMusic, "/4", "/4", 3, kFullField},
    {&GameManager::levelf6, kLateMusic, "/5", "/4", 3, kFullField},
    {&GameManager::levelf6, kLateMusic, "/6", "/4", 3, kFullField},
};

// Lap stage switches: once a level's checkpoint count passes a threshold, one stage object
// gives way to the next and, until the last lap, the level's checkpoint set is re-armed.
struct LapRule {
    int level;
    int threshold;
    bool GameManager::*guard;  // level 1's single rule has none and fires every frame
    NamedObject hide;
    NamedObject show;
    int rearm;  // the `LapCheckComplete` element re-armed, -1 for none
};

constexpr NamedObject kStartLap{&GameManager::startLap, "startLap"};
constexpr NamedObject kFirstLap{&GameManager::firstlap, "firstlap"};
constexpr NamedObject kSecondLap{&GameManager::Secondlap, "Secondlap"};
constexpr NamedObject kThirdLap{&GameManager::thirdlap, "thirdlap"};
constexpr NamedObject kFourthLap{&GameManager::fourthlap, "fourthlap"};
constexpr NamedObject kFifthLap{&GameManager::fifthlap, "fifthlap"};
constexpr NamedObject kFinishLap{&GameManager::finishLap, "finishLap"};

// The thresholds follow the checkpoint sets built for each level, lap by lap.
constexpr LapRule kLapRules[] = {
    {1, 5, nullptr, kStartLap, kFinishLap, -1},
    {2, 5, &GameManager::playOnce, kStartLap, kFirstLap, 1},
    {2, 11, &GameManager::playOnce1, kFirstLap, kFinishLap, -1},
    {3, 4, &GameManager::playOnce, kStartLap, kFirstLap, 2},
    {3, 9, &GameManager::playOnce1, kFirstLap, kSecondLap, 2},
    {3, 16, &GameManager::playOnce2, kSecondLap, kFinishLap, -1},
    {4, 5, &GameManager::playOnce, kStartLap, kFirstLap, 3},
    {4, 11, &GameManager::playOnce1, kFirstLap, kSecondLap, 3},
    {4, 18, &GameManager::playOnce2, kSecondLap, kThirdLap, 3},
    {4, 24, &GameManager::playOnce3, kThirdLap, kFinishLap, -1},
    {5, 5, &GameManager::playOnce, kStartLap, kFirstLap, 4},
    {5, 11, &GameManager::playOnce1, kFirstLap, kSecondLap, 4},
    {5, 18, &GameManager::playOnce2, kSecondLap, kThirdLap, 4},
    {5, 24, &GameManager::playOnce3, kThirdLap, kFourthLap, 4},
    {5, 28, &GameManager::playOnce4, kFourthLap, kFinishLap, -1},
    {6, 5, &GameManager::playOnce, kStartLap, kFirstLap, 5},
    {6, 12, &GameManager::playOnce1, kFirstLap, kSecondLap, 5},
    {6, 19, &GameManager::playOnce2, kSecondLap, kThirdLap, 5},
    {6, 25, &GameManager::playOnce3, kThirdLap, kFourthLap, 5},
    {6, 32, &GameManager::playOnce4, kFourthLap, kFifthLap, 5},
    {6, 38, &GameManager::playOnce5, kFifthLap, kFinishLap, -1},
};

}  // namespace

void GameManager::on_start() {
    set_up_race();
}

void GameManager::set_up_race() {
    chkCar1 = chkCar2 = chkCar3 = false;
    freeOn = levelf3 = levelf6 = false;

    for (size_t i = 0; i < kPlayerCars; ++i) {
        if (!config_.set_element_active(Cars_play, i, "Cars_play", false))
            return;
    }
    const int car = CarGarageButtonFields::car_number;
    const size_t chosen = car >= 1 && car <= 3 ? static_cast<size_t>(car) : 0;
    if (!config_.set_element_active(Cars_play, chosen, "Cars_play", true))
        return;

    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    selectLevel = prefs.get_int(prefs_key::kLevel);
    if (!config_.set_active(levelcompletepanel, "levelcompletepanel", false) ||
        !config_.set_active(pausepanel, "pausepanel", false) ||
        !config_.set_active(finishLap, "finishLap", false))
        return;

    playOnce = playOnce1 = playOnce2 = playOnce3 = playOnce4 = playOnce5 = playOnce6 = false;
    for (int level = 1; level <= kLevels; ++level)
        *level_count(level) = 0;

    const std::pair<const std::vector<Handle<SceneObject>>*, const char*> per_level[] = {
        {&LapsCarPath, "LapsCarPath"},
        {&LapCheckComplete, "LapCheckComplete"},
        {&Blockage, "Blockage"},
        {&PositionCheck, "PositionCheck"}};
    for (const auto& [array, field] : per_level) {
        for (size_t i = 0; i < array->size(); ++i) {
            if (!config_.set_element_active(*array, i, field, false))
                return;
        }
    }

    checkMode = prefs.get_int(prefs_key::kMode);
    if (checkMode == game_mode::kChampionship) {
        levelselect = prefs.get_int(prefs_key::kLevel);
        if (is_level(levelselect) && !set_up_level(levelselect))
            return;
        // The intro runs whatever the level, even one with nothing set up.
        if (!config_.set_active(gamecontrol, "gamecontrol", false) ||
            !config_.set_active(drivecamera, "drivecamera", false) ||
            !config_.set_active(animatedCamera, "animatedCamera", true))
            return;
        schedule("Animated22", kFirstIntroSeconds);
    } else if (checkMode == game_mode::kFree) {
        set_up_free_mode();
    }
}

bool GameManager::set_up_level(int level) {
    const LevelRace& race = kLevelRaces[level - 1];
    this->*race.group = true;
    play_only(*race.music);

    TextLabel* laps = config_.component(TotalLap, "TotalLap");
    if (!laps)
        return false;
    laps->text = race.total_laps;
    TextLabel* racers = config_.component(TotalCarPos, "TotalCarPos");
    if (!racers)
        return false;
    racers->text = race.total_racers;

    // Shown, not started: the drivers stay off until the intro ends.
    for (size_t i = 0; i < race.rival_count; ++i) {
        SceneObject* car = rival(race.rivals[i].car);
        if (!car)
            return false;
        car->set_active(true);
    }

    const auto element = static_cast<size_t>(level - 1);
    return config_.set_element_active(Blockage, element, "Blockage", true) &&
           config_.set_element_active(LapsCarPath, element, "LapsCarPath", true) &&
           config_.set_element_active(LapCheckComplete, element, "LapCheckComplete", true) &&
           config_.set_element_active(PositionCheck, element, "PositionCheck", true);
}

void GameManager::set_up_free_mode() {
    freeOn = true;
    play_only(FreeModeSoundFields::FreeModeSoundStatus);
    // Free mode keeps the scene's own cameras and game-control state: no intro.
    if (config_.set_active(playerCarPosition, "playerCarPosition", false) &&
        config_.set_active(LapOff, "LapOff", false))
        config_.set_active(PositionOff, "PositionOff", false);
}

void GameManager::play_only(bool& music) {
    firstthreelevelSoundFields::frstthreelevelStatus = false;
    fourSixLevelSoundFields::fourSixlevelStatus = false;
    FreeModeSoundFields::FreeModeSoundStatus = false;
    music = true;
}

void GameManager::set_race_music(bool playing) {
    if (freeOn)
        FreeModeSoundFields::FreeModeSoundStatus = playing;
    if (levelf3)
        firstthreelevelSoundFields::frstthreelevelStatus = playing;
    if (levelf6)
        fourSixLevelSoundFields::fourSixlevelStatus = playing;
}

void GameManager::Animated22() {
    if (config_.set_active(animatedCamera, "animatedCamera", false) &&
        config_.set_active(animatedCamera22, "animatedCamera22", true)) {
        schedule("DriveCameraON", kSecondIntroSeconds);
        for (int beep = kCountdownBeeps; beep >= 1; --beep)
            schedule("CountdownBeep", kSecondIntroSeconds - beep);
    }
}

void GameManager::CountdownBeep() {
    play_sound(*this, {.clip = {std::string(sound::kCountdownBeep)}});
}

void GameManager::DriveCameraON() {
    // All three drivers, whatever the level: a car the set-up left hidden does not run.
    for (int car = 1; car <= 3; ++car) {
        SceneObject* object = rival(car);
        auto* driver =
            object ? config_.component_on<CarAIControl>(*object, kRivals[car - 1].name) : nullptr;
        if (!driver)
            return;
        driver->set_enabled(true);
    }
    play_sound(*this, {.clip = {std::string(sound::kGo)}});
    if (config_.set_active(GoText, "GoText", true) &&
        config_.set_active(animatedCamera22, "animatedCamera22", false) &&
        config_.set_active(drivecamera, "drivecamera", true) &&
        config_.set_active(gamecontrol, "gamecontrol", true))
        schedule("GOOff", kGoSignSeconds);
}

void GameManager::GOOff() {
    config_.set_active(GoText, "GoText", false);
}

void GameManager::pause() {
    set_race_music(false);
    engine().time().set_time_scale(0.0);
    if (config_.set_active(gamecontrol, "gamecontrol", false))
        config_.set_active(pausepanel, "pausepanel", true);
}

void GameManager::resume() {
    set_race_music(true);
    engine().time().set_time_scale(1.0);
    if (config_.set_active(pausepanel, "pausepanel", false))
        config_.set_active(gamecontrol, "gamecontrol", true);
}

void GameManager::restart() {
    engine().time().set_time_scale(1.0);
    leave_for(scene_name::kRace);
}

void GameManager::mainmenu() {
    engine().time().set_time_scale(1.0);
    if (config_.set_active(levelcompletepanel, "levelcompletepanel", false))
        leave_for(scene_name::kMenu);
}

void GameManager::nextlevel() {
    engine().time().set_time_scale(1.0);
    BackButtonsFields::garageCarSelect = 1;
    if (config_.set_active(levelcompletepanel, "levelcompletepanel", false))
        leave_for(scene_name::kMenu);
}

void GameManager::leave_for(std::string_view scene) {
    // A refused name is logged by the scene manager; the race then goes on.
    leaving_ = engine().scenes().request_switch(scene).ok();
}

void GameManager::GameCompletePanel() {
    if (leaving_)
        return;
    freeOn = levelf3 = levelf6 = false;
    firstthreelevelSoundFields::frstthreelevelStatus = false;
    fourSixLevelSoundFields::fourSixlevelStatus = false;
    if (!config_.set_active(gameWin, "gameWin", false) ||
        !config_.set_active(levelcompletepanel, "levelcompletepanel", true))
        return;
    ShowAdOnce = true;
    engine().time().set_time_scale(0.0);
}

void GameManager::StopCar1() {
    freeze_rival(1);
}

void GameManager::StopCar2() {
    freeze_rival(2);
}

void GameManager::StopCar3() {
    freeze_rival(3);
}

SceneObject* GameManager::rival(int car) {
    const NamedObject& field = kRivals[car - 1];
    return config_.object(this->*field.member, field.name);
}

void GameManager::freeze_rival(int car) {
    SceneObject* object = rival(car);
    if (!object)
        return;
    if (auto* body = config_.component_on<RigidBody>(*object, kRivals[car - 1].name))
        body->set_kinematic(true);
}

void GameManager::on_update() {
    if (leaving_)
        return;
    if (!switch_lap_stages())
        return;
    if (is_level(selectLevel) && (!check_rivals_finish() || !check_failure()))
        return;
    check_win();
}

bool GameManager::switch_lap_stages() {
    for (const LapRule& rule : kLapRules) {
        const bool guarded = rule.guard && this->*rule.guard;
        if (guarded || *level_count(rule.level) <= rule.threshold)
            continue;
        // Everything the switch needs is looked up first, so a gap stops it before any change.
        SceneObject* ending = config_.object(this->*rule.hide.member, rule.hide.name);
        SceneObject* next =
            ending ? config_.object(this->*rule.show.member, rule.show.name) : nullptr;
        if (!next)
            return false;
        LapColliderEnable* set = nullptr;
        if (rule.rearm >= 0) {
            const auto element = static_cast<size_t>(rule.rearm);
            SceneObject* set_object =
                config_.element(LapCheckComplete, element, "LapCheckComplete");
            set = set_object ? config_.component_on<LapColliderEnable>(
                                   *set_object, "LapCheckComplete[" + std::to_string(element) + "]")
                             : nullptr;
            if (!set)
                return false;
        }
        ending->set_active(false);
        next->set_active(true);
        if (rule.guard)
            this->*rule.guard = true;
        if (set)
            set->flags = 1;
    }
    return true;
}

bool GameManager::check_rivals_finish() {
    const LevelRace& race = kLevelRaces[selectLevel - 1];
    // Every driver's lap count is read before any is tested.
    std::array<int, 3> laps{};
    for (size_t i = 0; i < race.rival_count; ++i) {
        const int car = race.rivals[i].car;
        SceneObject* object = rival(car);
        auto* driver =
            object ? config_.component_on<CarAIControl>(*object, kRivals[car - 1].name) : nullptr;
        if (!driver)
            return false;
        laps[i] = driver->lap_count();
    }
    for (size_t i = 0; i < race.rival_count; ++i) {
        const RacingRival& entry = race.rivals[i];
        // A finished car's count stays at the level; it is frozen once, not every frame.
        if (laps[i] == selectLevel && !(this->*entry.finished)) {
            this->*entry.finished = true;
            schedule(entry.freeze_step, entry.freeze_delay);
        }
    }
    return true;
}

bool GameManager::check_failure() {
    const LevelRace& race = kLevelRaces[selectLevel - 1];
    for (size_t i = 0; i < race.rival_count; ++i) {
        if (!(this->*race.rivals[i].finished))
            return true;
    }
    if (gameOver != 0 || won_)
        return true;
    engine().time().set_time_scale(0.0);
    if (!config_.set_active(failedpanel, "failedpanel", true))
        return false;
    ShowAdOnce = true;
    return true;
}

void GameManager::check_win() {
    if (gameOver != 1)
        return;
    if (selectLevel >= 1 && selectLevel <= 5) {
        engine().services().get<PrefsStore>().set_int(prefs_key::kLevelComplete[selectLevel - 1],
                                                      1);
    }
    if (!config_.set_active(gameWin, "gameWin", true))
        return;
    SceneObject* player = config_.object(GetplayerCar, "GetplayerCar");
    auto* body = player ? config_.component_on<RigidBody>(*player, "GetplayerCar") : nullptr;
    if (!body)
        return;
    body->set_kinematic(true);
    schedule("GameCompletePanel", kWinBannerSeconds);
    gameOver = 0;
    won_ = true;
}

}  // namespace lakerace
