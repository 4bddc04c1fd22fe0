#include "race/effect_on.h"

#include "platform/core/log.h"

namespace lakerace {

void EffectOn::on_start() {
    effectOnflag = 0;
}

void EffectOn::on_update() {
    if (effectOnflag != 1)
        return;
    // Looked up before the log line, so a scene without the effect does not log every frame.
    SceneObject* effect = config_.object(effectEternal, "effectEternal");
    if (!effect)
        return;
    debug_log::info("111");
    effect->set_active(true);
    schedule("effects", kShowSeconds);
    effectOnflag = 0;
}

void EffectOn::effects() {
    config_.set_active(effectEternal, "effectEternal", false);
}

}  // namespace lakerace
