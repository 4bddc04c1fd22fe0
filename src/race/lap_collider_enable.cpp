#include "race/lap_collider_enable.h"

namespace lakerace {

void LapColliderEnable::on_start() {
    flags = 0;
}

void LapColliderEnable::on_update() {
    if (flags != 1)
        return;
    for (size_t i = 0; i < AllColliders.size(); ++i) {
        // A gap leaves the request up, so the set is re-armed once the scene is mended.
        if (!config_.set_element_active(AllColliders, i, "AllColliders", true))
            return;
    }
    flags = 0;
}

}  // namespace lakerace
