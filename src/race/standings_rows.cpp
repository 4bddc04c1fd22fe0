#include "race/standings_rows.h"

#include "platform/core/scene_object.h"

namespace lakerace {

void StandingsRows::on_update() {
    for (size_t i = 0; i < rows.size(); ++i) {
        SceneObject* row = rows[i].get();
        if (!row)
            continue;
        const bool racing = i >= cars.size() || !cars[i] || cars[i]->active_in_hierarchy();
        row->set_active(racing);
    }
}

}  // namespace lakerace
