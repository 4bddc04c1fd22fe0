#include "race/effect_on.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "state/game_session.h"

namespace lakerace {

void EffectOn::on_start() {
    GameSession::of(*this).ring_effect = 0;
}

void EffectOn::on_update() {
    int& requested = GameSession::of(*this).ring_effect;
    if (requested != 1)
        return;
    // Looked up before the log line, so a scene without the effect does not log every frame.
    SceneObject* effect = config_.object(effectEternal);
    if (!effect)
        return;
    debug_log::info("111");
    effect->set_active(true);
    schedule(&EffectOn::effects, kShowSeconds);
    requested = 0;
}

void EffectOn::effects() {
    config_.set_active(effectEternal, false);
}

}  // namespace lakerace
