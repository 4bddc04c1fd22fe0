#include "race/lap_check_counter.h"

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/class_wide_fields.h"
#include "state/names.h"

namespace lakerace {

void LapCheckCounter::on_start() {
    levelselect = 0;
}

void LapCheckCounter::on_trigger_enter(SceneObject& entering) {
    levelselect = engine().services().get<PrefsStore>().get_int(prefs_key::kLevel);
    if (!tag_contains(entering.tag(), tag::kPlayer))
        return;
    // Outside the six levels the checkpoint neither counts nor switches off.
    if (int* count = GameManagerFields::level_count(levelselect)) {
        ++*count;
        object().set_active(false);
    }
}

}  // namespace lakerace
