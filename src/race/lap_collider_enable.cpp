#include "race/lap_collider_enable.h"

#include <algorithm>

namespace lakerace {

void LapColliderEnable::on_start() {
    flags = 0;
}

void LapColliderEnable::on_update() {
    if (flags != 1)
        return;
    for (size_t i = 0; i < AllColliders.size(); ++i) {
        // A gap leaves the request up, so the set is re-armed once the scene is mended.
        if (!config_.set_element_active(AllColliders, i, true))
            return;
    }
    flags = 0;
}

bool LapColliderEnable::is_next(const SceneObject& checkpoint) const {
    const auto listed = std::find_if(AllColliders.begin(), AllColliders.end(),
                                     [&](const auto& c) { return c.get() == &checkpoint; });
    if (listed == AllColliders.end())
        return true;
    // A gap in the list holds nothing up: the re-arm reports it.
    return std::none_of(AllColliders.begin(), listed,
                        [](const auto& c) { return c && c->active_self(); });
}

}  // namespace lakerace
