/*
 * Binds string names to member pointers, so that code holding the registry can reach these
 * components' data and methods by name. Each add call opens one type, and the calls chained to it
 * attach fields and, for two of the types, operations. Nothing is kept here: the result lives in
 * the registry passed in. The strings are independent of the C++ identifiers, so renaming a member
 * does not rename what is registered.
 */
#include "trial/trial_types.h"

#include "platform/core/type_registry.h"
#include "trial/garage_bests.h"
#include "trial/level_bests.h"
#include "trial/race_bests.h"
#include "trial/race_recorder.h"
#include "trial/race_replay.h"
#include "trial/time_trial.h"

namespace lakerace {

// A member left out of these lists still compiles but is not registered, so a new field or method
// that must be reachable by name needs its own entry here.
void register_trial_types(TypeRegistry& registry) {
    using T = TimeTrial;
    registry.add<T>("TimeTrial")
        .field("car", &T::car)
        .field("garageCars", &T::garageCars)
        .field("circuit", &T::circuit)
        .field("sectorPoints", &T::sectorPoints)
        .field("ghost", &T::ghost)
        .field("ghostCars", &T::ghostCars)
        .field("gamecontrol", &T::gamecontrol)
        .field("pausepanel", &T::pausepanel)
        .field("speedText", &T::speedText)
        .field("lapTimeText", &T::lapTimeText)
        .field("lastLapText", &T::lastLapText)
        .field("bestLapText", &T::bestLapText)
        .field("splitText", &T::splitText)
        .field("noticeText", &T::noticeText)
        .field("lapsDone", &T::lapsDone)
        .field("lastLap", &T::lastLap)
        .field("lastSplits", &T::lastSplits)
        .field("lastSplitGain", &T::lastSplitGain)
        .field("ghostShown", &T::ghostShown)
        .operation("pause", &T::pause)
        .operation("resume", &T::resume)
        .operation("restart", &T::restart)
        .operation("mainmenu", &T::mainmenu);
    // Registers data members and no operations, so nothing on this type can be called through
    // these entries.
    registry.add<RaceBests>("RaceBests")
        .field("hud", &RaceBests::hud)
        .field("gameWin", &RaceBests::gameWin)
        .field("failedpanel", &RaceBests::failedpanel)
        .field("wonLapText", &RaceBests::wonLapText)
        .field("wonRaceText", &RaceBests::wonRaceText)
        .field("lostLapText", &RaceBests::lostLapText)
        .field("newBestLap", &RaceBests::newBestLap)
        .field("newBestRace", &RaceBests::newBestRace);
    registry.add<RaceRecorder>("RaceRecorder")
        .field("cars", &RaceRecorder::cars)
        .field("startGate", &RaceRecorder::startGate);
    using R = RaceReplay;
    // The operation names keep the methods' capital letters, unlike the lower-case ones of
    // TimeTrial. Names such as circuit and speedText appear on both types, each bound to its own
    // class's member.
    registry.add<R>("RaceReplay")
        .field("recorder", &R::recorder)
        .field("circuit", &R::circuit)
        .field("cameraPoints", &R::cameraPoints)
        .field("replayCamera", &R::replayCamera)
        .field("driveCamera", &R::driveCamera)
        .field("hidden", &R::hidden)
        .field("panels", &R::panels)
        .field("replayPanel", &R::replayPanel)
        .field("pauseText", &R::pauseText)
        .field("speedText", &R::speedText)
        .field("playing", &R::playing)
        .field("replaySeconds", &R::replaySeconds)
        .field("shot", &R::shot)
        .operation("Replay", &R::Replay)
        .operation("TogglePause", &R::TogglePause)
        .operation("ToggleSpeed", &R::ToggleSpeed)
        .operation("ExitReplay", &R::ExitReplay);
    registry.add<LevelBests>("LevelBests").field("bestTexts", &LevelBests::bestTexts);
    registry.add<GarageBests>("GarageBests")
        .field("trialText", &GarageBests::trialText)
        .field("raceText", &GarageBests::raceText)
        .field("levels", &GarageBests::levels);
}

}  // namespace lakerace
