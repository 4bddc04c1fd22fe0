/*
 * Sets the session's finish flag and plays the win sound when an object whose tag contains the
 * player tag enters the trigger.
 */
#include "race/player_race_complete.h"

#include "platform/audio/play_sound.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

void PlayerRaceComplete::on_trigger_enter(SceneObject& entering) {
    if (!tag_contains(entering.tag(), tag::kPlayer))
        return;
    GameSession::of(*this).finish_pending = 1;
    play_sound(*this, {.clip = {std::string(sound::kWinSting)}});
}

}  // namespace lakerace
