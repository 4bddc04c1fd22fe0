#include "platform/ui/control_hint.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/settings.h"
#include "platform/ui/text_label.h"

namespace lakerace {

void ControlHint::follow_settings() {
    const Settings* settings = engine().services().find<Settings>();
    if (TextLabel* label = object().get_component<TextLabel>())
        label->set_enabled(!settings || settings->control_hints);
}

}  // namespace lakerace
