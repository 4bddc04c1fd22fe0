/*
 * Gives the race's components, their members and some operations the names by which content,
 * scripts and scheduled steps reach them. The entry point passes one registry through six helpers,
 * and each helper opens an entry per type with `add` and chains the members onto it. A `field`
 * binds a member of the component itself, while a `class_field` here leads into GameSession, so
 * components that share race state work on the same session values. The strings are separate from
 * the C++ identifiers and need not match them: `gameOver` leads to `finish_pending`.
 */
#include "race/race_types.h"

#include <fmt/format.h>

#include "platform/core/type_registry.h"
#include "race/effect_on.h"
#include "race/game_control.h"
#include "race/game_manager.h"
#include "race/lap_check_counter.h"
#include "race/lap_collider_enable.h"
#include "race/lap_label.h"
#include "race/level_music_switch.h"
#include "race/level_row.h"
#include "race/manage_position_car.h"
#include "race/minimap.h"
#include "race/player_car_position.h"
#include "race/player_race_complete.h"
#include "race/position_collide.h"
#include "race/race_hud.h"
#include "race/race_results.h"
#include "race/race_score.h"
#include "race/racer_hit.h"
#include "race/results_panel.h"
#include "race/ring_collect.h"
#include "race/rotate_ring.h"
#include "race/sharp_turn.h"
#include "race/speed_gauge.h"
#include "race/speed_up.h"
#include "race/standings_rows.h"
#include "race/stop_race_car.h"
#include "race/wrong_way_sign.h"
#include "state/game_session.h"

namespace lakerace {

namespace {

// The session's checkpoint count of championship level `level` (1 to 6, which always have one).
auto level_checkpoints(int level) {
    // The counter is looked up anew on each call and returned by reference, so a write through the
    // field lands in the session itself. The pointer is dereferenced without a check, so `level`
    // must be one that has a counter. Capturing it by value keeps the accessor valid after this
    // function has returned.
    return [level](GameSession& session) -> int& { return *session.checkpoints_of(level); };
}

// Gives access to one rival's pass count by zero-based index, while the registered names count
// from one: `Car1Count` uses 0 and `Car3Count` uses 2. The reference it yields makes the field
// writable as well as readable.
auto rival_passes(size_t rival) {
    return [rival](GameSession& session) -> int& { return session.rival_passes[rival]; };
}

// The six level counters go through an accessor because each is found by a call, not held in a
// plain member. Their class is spelled out as `class_field<GameSession>` since a lambda's type
// does not reveal it, whereas `gameOver` passes a member pointer that already carries its class.
void register_game_manager(TypeRegistry& registry) {
    using G = GameManager;
    // Members and operations are bound by pointer, so renaming one in C++ stops this from
    // compiling. Changing a string still compiles, and shows only where something uses the old
    // name.
    registry.add<G>("GameManager")
        .field("drivecamera", &G::drivecamera)
        .field("animatedCamera", &G::animatedCamera)
        .field("animatedCamera22", &G::animatedCamera22)
        .field("gamecontrol", &G::gamecontrol)
        .field("gameWin", &G::gameWin)
        .field("playerCarPosition", &G::playerCarPosition)
        .field("TotalLap", &G::TotalLap)
        .field("TotalCarPos", &G::TotalCarPos)
        .field("GetplayerCar", &G::GetplayerCar)
        .field("Lap1Car1Race", &G::Lap1Car1Race)
        .field("Lap1Car2Race", &G::Lap1Car2Race)
        .field("Lap1Car3Race", &G::Lap1Car3Race)
        .field("Cars_play", &G::Cars_play)
        .field("finishLap", &G::finishLap)
        .field("levelcompletepanel", &G::levelcompletepanel)
        .field("pausepanel", &G::pausepanel)
        .field("startLap", &G::startLap)
        .field("firstlap", &G::firstlap)
        .field("Secondlap", &G::Secondlap)
        .field("thirdlap", &G::thirdlap)
        .field("fourthlap", &G::fourthlap)
        .field("fifthlap", &G::fifthlap)
        .field("Sixthlap", &G::Sixthlap)
        .field("failedpanel", &G::failedpanel)
        .field("LapOff", &G::LapOff)
        .field("PositionOff", &G::PositionOff)
        .field("LapsCarPath", &G::LapsCarPath)
        .field("LapCheckComplete", &G::LapCheckComplete)
        .field("Blockage", &G::Blockage)
        .field("PositionCheck", &G::PositionCheck)
        .field("levelRows", &G::levelRows)
        .field("GoText", &G::GoText)
        .field("countdownText", &G::countdownText)
        .field("checkMode", &G::checkMode)
        .field("levelselect", &G::levelselect)
        .field("selectLevel", &G::selectLevel)
        .class_field<GameSession>("level1Count", level_checkpoints(1))
        .class_field<GameSession>("level2Count", level_checkpoints(2))
        .class_field<GameSession>("level3Count", level_checkpoints(3))
        .class_field<GameSession>("level4Count", level_checkpoints(4))
        .class_field<GameSession>("level5Count", level_checkpoints(5))
        .class_field<GameSession>("level6Count", level_checkpoints(6))
        .field("playOnce", &G::playOnce)
        .field("playOnce1", &G::playOnce1)
        .field("playOnce2", &G::playOnce2)
        .field("playOnce3", &G::playOnce3)
        .field("playOnce4", &G::playOnce4)
        .field("playOnce5", &G::playOnce5)
        .field("playOnce6", &G::playOnce6)
        .class_field("gameOver", &GameSession::finish_pending)
        .field("freeOn", &G::freeOn)
        .field("levelf3", &G::levelf3)
        .field("levelf6", &G::levelf6)
        .field("chkCar1", &G::chkCar1)
        .field("chkCar2", &G::chkCar2)
        .field("chkCar3", &G::chkCar3)
        .field("ShowAdOnce", &G::ShowAdOnce)
        .operation("Animated22", &G::Animated22)
        .operation("CountdownBeep", &G::CountdownBeep)
        .operation("DriveCameraON", &G::DriveCameraON)
        .operation("GOOff", &G::GOOff)
        .operation("CarStart", &G::CarStart)
        .operation("pause", &G::pause)
        .operation("resume", &G::resume)
        .operation("restart", &G::restart)
        .operation("mainmenu", &G::mainmenu)
        .operation("nextlevel", &G::nextlevel)
        .operation("GameCompletePanel", &G::GameCompletePanel)
        .operation("StopCar1", &G::StopCar1)
        .operation("StopCar2", &G::StopCar2)
        .operation("StopCar3", &G::StopCar3);
}

// Registers one lap label type, building both names from its number: a `kNumber` of 3 gives the
// type `Lap3` with the field `lap3Text`. The C++ member is `lapText` in each type, so only the
// registered name differs. `Lap` must offer both `kNumber` and `lapText`, and each type needs a
// number of its own or two would claim the same name.
template <class Lap>
void register_lap_label(TypeRegistry& registry) {
    registry.add<Lap>(fmt::format("Lap{}", Lap::kNumber))
        .field(fmt::format("lap{}Text", Lap::kNumber), &Lap::lapText);
}

void register_laps(TypeRegistry& registry) {
    // The string keeps the class's own spelling, lower-case first letter included. GameManager's
    // field `gamecontrol` is a separate name, with a lower-case second c as well.
    registry.add<gameControl>("gameControl")
        .field("LapsCarPath", &gameControl::LapsCarPath)
        .field("checkMode", &gameControl::checkMode)
        .field("levelselect", &gameControl::levelselect);
    registry.add<LapCheckCounter>("LapCheckCounter")
        .field("levelselect", &LapCheckCounter::levelselect);
    registry.add<LapColliderEnable>("LapColliderEnable")
        .field("AllColliders", &LapColliderEnable::AllColliders)
        .field("flags", &LapColliderEnable::flags);
    // Each lap label is a distinct C++ type, so each needs its own instantiation; a seventh lap
    // type would need another line here.
    register_lap_label<Lap1>(registry);
    register_lap_label<Lap2>(registry);
    register_lap_label<Lap3>(registry);
    register_lap_label<Lap4>(registry);
    register_lap_label<Lap5>(registry);
    register_lap_label<Lap6>(registry);
    // Registered by type name alone, with no member to set.
    registry.add<PlayerRaceComplete>("PlayerRaceComplete");
}

// Covers the checkpoints that count passes and the components that hold or show the places worked
// out for the race.
void register_ranking(TypeRegistry& registry) {
    registry.add<PositionCollide>("PositionCollide")
        .field("rescuePoint", &PositionCollide::rescuePoint);
    using M = ManagePositionCar;
    // The pass counts and `posFlag` belong to the session, so a script that sets one changes what
    // the whole race sees. The remaining entries are this component's own members and can differ
    // from one instance to another.
    registry.add<M>("ManagePositionCar")
        .class_field("playerCount", &GameSession::player_passes)
        .class_field<GameSession>("Car1Count", rival_passes(0))
        .class_field<GameSession>("Car2Count", rival_passes(1))
        .class_field<GameSession>("Car3Count", rival_passes(2))
        .class_field("posFlag", &GameSession::passes_counted)
        .field("curentposition", &M::curentposition)
        .field("Car1Position", &M::Car1Position)
        .field("Car2Position", &M::Car2Position)
        .field("Car3Position", &M::Car3Position)
        .field("playerCarPosition", &M::playerCarPosition)
        .field("Car1array", &M::Car1array)
        .field("Car2array", &M::Car2array)
        .field("Car3array", &M::Car3array)
        .field("Playerarray", &M::Playerarray)
        .field("levelselect", &M::levelselect)
        .field("levelRows", &M::levelRows)
        .field("racers", &M::racers)
        .field("playerFinished", &M::playerFinished)
        .field("circuits", &M::circuits);
    // The player's place is session state too, so the component itself has no field registered,
    // only this name for `player_place`.
    registry.add<PlayerCarPosition>("PlayerCarPosition")
        .class_field("playerPosition", &GameSession::player_place);
}

void register_track_objects(TypeRegistry& registry) {
    // Needs no settings: the trigger takes the rigid body from whatever object drives in.
    registry.add<StopRaceCar>("StopRaceCar");
    registry.add<LevelRow>("LevelRow")
        .field("laps", &LevelRow::laps)
        .field("rivals", &LevelRow::rivals)
        .field("freezeDelays", &LevelRow::freezeDelays)
        .field("lapThresholds", &LevelRow::lapThresholds)
        .field("musicGroup", &LevelRow::musicGroup)
        .field("gridOrder", &LevelRow::gridOrder);
    // `playerobject` is a result more than a setting: each hit by a car with the rival tag
    // replaces it with the car looked up by that tag, so a value given by content lasts only until
    // then.
    registry.add<racerHit>("racerHit").field("playerobject", &racerHit::playerobject);
    // The pickup has no field of its own, but it writes 1 to the session's `ring_effect`, the same
    // value that EffectOn's `effectOnflag` names below.
    registry.add<RingCollect>("RingCollect");
    registry.add<RaceScore>("RaceScore")
        .field("gameWin", &RaceScore::gameWin)
        .field("place", &RaceScore::place)
        .field("rings", &RaceScore::rings)
        .field("placePoints", &RaceScore::placePoints)
        .field("ringPoints", &RaceScore::ringPoints)
        .field("levelFactor", &RaceScore::levelFactor);
    // The turning rate is a compile-time constant, so there is no field through which content
    // could change it.
    registry.add<RotateRing>("RotateRing");
    registry.add<EffectOn>("EffectOn")
        .class_field("effectOnflag", &GameSession::ring_effect)
        .field("effectEternal", &EffectOn::effectEternal)
        .operation("effects", &EffectOn::effects);
    // SharpTurn and SpeedUp have no members or behaviour; the entries exist so that a scene can
    // name the marker types.
    registry.add<SharpTurn>("SharpTurn");
    registry.add<SpeedUp>("SpeedUp");
}

// Each of the three music components exposes one session flag and nothing of its own. The strings'
// odd spellings, such as `frstthreelevelStatus`, are the names users of the registry must give, so
// they have to stay as they are.
void register_music(TypeRegistry& registry) {
    registry.add<firstthreelevelSound>("firstthreelevelSound")
        .class_field("frstthreelevelStatus", &GameSession::early_levels_music);
    registry.add<fourSixLevelSound>("fourSixLevelSound")
        .class_field("fourSixlevelStatus", &GameSession::late_levels_music);
    registry.add<FreeModeSound>("FreeModeSound")
        .class_field("FreeModeSoundStatus", &GameSession::free_drive_music);
}

void register_hud(TypeRegistry& registry) {
    registry.add<RaceHud>("RaceHud")
        .field("car", &RaceHud::car)
        .field("circuit", &RaceHud::circuit)
        .field("clockGate", &RaceHud::clockGate)
        .field("lapLabel", &RaceHud::lapLabel)
        .field("finishShown", &RaceHud::finishShown)
        .field("speedText", &RaceHud::speedText)
        .field("raceTimeText", &RaceHud::raceTimeText)
        .field("lapTimeText", &RaceHud::lapTimeText)
        .field("bestLapText", &RaceHud::bestLapText);
    // Only the car is named, because the gauge finds its bar image on its own object.
    registry.add<SpeedGauge>("SpeedGauge").field("car", &SpeedGauge::car);
    // ResultsPanel reaches this component through its `results` handle and reads the order, lap
    // times and unlocks from it.
    registry.add<RaceResults>("RaceResults")
        .field("hud", &RaceResults::hud)
        .field("levelRows", &RaceResults::levelRows)
        .field("cars", &RaceResults::cars)
        .field("names", &RaceResults::names)
        .field("colors", &RaceResults::colors)
        .field("carUnlocks", &RaceResults::carUnlocks)
        .field("carUnlockKeys", &RaceResults::carUnlockKeys);
    registry.add<ResultsPanel>("ResultsPanel")
        .field("results", &ResultsPanel::results)
        .field("score", &ResultsPanel::score)
        .field("rows", &ResultsPanel::rows)
        .field("lapRows", &ResultsPanel::lapRows)
        .field("scoreText", &ResultsPanel::scoreText)
        .field("unlockText", &ResultsPanel::unlockText)
        .field("bestLapColor", &ResultsPanel::bestLapColor);
    // `seconds` can be tuned per sign. The route, the last place on the loop and the time spent
    // going against it are private running state and stay unregistered.
    registry.add<WrongWaySign>("WrongWaySign")
        .field("car", &WrongWaySign::car)
        .field("circuit", &WrongWaySign::circuit)
        .field("sign", &WrongWaySign::sign)
        .field("seconds", &WrongWaySign::seconds);
    // `rows` and `cars` are matched by index, so content must list them in the same order.
    registry.add<StandingsRows>("StandingsRows")
        .field("rows", &StandingsRows::rows)
        .field("cars", &StandingsRows::cars)
        .field("padding", &StandingsRows::padding)
        .field("rowGap", &StandingsRows::rowGap);
    registry.add<Minimap>("Minimap")
        .field("circuit", &Minimap::circuit)
        .field("mapBounds", &Minimap::mapBounds)
        .field("playerCar", &Minimap::playerCar)
        .field("rivals", &Minimap::rivals)
        .field("dotSprite", &Minimap::dotSprite)
        .field("playerColor", &Minimap::playerColor)
        .field("rivalColors", &Minimap::rivalColors);
}

}  // namespace

// Adds no type directly, so a new race component has to be added to one of these helpers to be
// registered by this call. The helpers cover separate sets of types, and none registers a type
// that another does.
void register_race_types(TypeRegistry& registry) {
    register_game_manager(registry);
    register_laps(registry);
    register_ranking(registry);
    register_track_objects(registry);
    register_music(registry);
    register_hud(registry);
}

}  // namespace lakerace
