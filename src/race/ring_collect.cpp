#include "race/ring_collect.h"

#include "platform/audio/play_sound.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

void RingCollect::on_trigger_enter(SceneObject& entering) {
    if (!tag_contains(entering.tag(), tag::kPlayer))
        return;
    GameSession::of(*this).ring_effect = 1;
    play_sound(*this,
               {.clip = {std::string(sound::kRingChime)}, .position = object().world_position()});
    // A trigger placed as a ring of its own (no parent) still raises the effect.
    if (SceneObject* ring = object().parent())
        ring->destroy();
}

}  // namespace lakerace
