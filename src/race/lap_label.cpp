/*
 * Filters entering objects by tag, then writes the trigger's fixed number, so repeated passes
 * never count up.
 */
#include "race/lap_label.h"

#include <fmt/format.h>

#include "state/names.h"

namespace lakerace {

void LapLabelTrigger::on_trigger_enter(SceneObject& entering) {
    if (!tag_contains(entering.tag(), tag::kPlayer))
        return;
    if (TextLabel* label = config_.component(lapText))
        label->text = std::to_string(number_);
}

}  // namespace lakerace
