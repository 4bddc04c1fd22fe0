#include "trial/trial_types.h"

#include "platform/core/type_registry.h"
#include "trial/time_trial.h"

namespace lakerace {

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
}

}  // namespace lakerace
