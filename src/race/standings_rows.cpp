/*
 * Lays the standings out afresh on each update, in one pass that carries a running top edge from
 * row to row.
 */
#include "race/standings_rows.h"

#include "platform/core/scene_object.h"
#include "platform/ui/ui_layout.h"

namespace lakerace {

void StandingsRows::on_update() {
    float top = padding;
    for (size_t i = 0; i < rows.size(); ++i) {
        SceneObject* row = rows[i].get();
        if (!row)
            continue;
        const bool racing = i >= cars.size() || !cars[i] || cars[i]->active_in_hierarchy();
        row->set_active(racing);
        UiLayout* layout = row->get_component<UiLayout>();
        if (!racing || !layout)
            continue;
        layout->offset[1] = top;
        top += layout->size[1] + rowGap;
    }
    // `top` still holds the gap after the last row: padding 10, gap 4 and two rows of 20 give 58,
    // so the height is 58 - 4 + 10 = 64.
    if (UiLayout* panel = object().get_component<UiLayout>())
        panel->size[1] = top > padding ? top - rowGap + padding : 2.0f * padding;
}

}  // namespace lakerace
