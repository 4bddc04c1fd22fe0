#include "app/game_types.h"

#include "garage/garage_types.h"
#include "menu/menu_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_types.h"

namespace lakerace {

void register_game_types(TypeRegistry& registry) {
    register_ui_types(registry);
    register_audio_types(registry);
    register_menu_types(registry);
    register_garage_types(registry);
}

}  // namespace lakerace
