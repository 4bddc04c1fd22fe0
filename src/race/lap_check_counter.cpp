#include "race/lap_check_counter.h"

#include "platform/core/engine.h"
#include "race/lap_collider_enable.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

void LapCheckCounter::on_start() {
    levelselect = 0;
}

void LapCheckCounter::on_trigger_enter(SceneObject& entering) {
    GameSession& session = GameSession::of(*this);
    levelselect = session.race(*this).level;
    if (!tag_contains(entering.tag(), tag::kPlayer))
        return;
    // For a level without a counter, or out of turn, the checkpoint neither counts nor goes off.
    int* count = session.checkpoints_of(levelselect);
    if (!count || !in_turn())
        return;
    ++*count;
    object().set_active(false);
}

bool LapCheckCounter::in_turn() const {
    const SceneObject* parent = object().parent();
    const auto* set = parent ? parent->get_component<LapColliderEnable>() : nullptr;
    return !set || set->is_next(object());
}

}  // namespace lakerace
