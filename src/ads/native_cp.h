// The cross-promotion native panel: while active it shows one promoted game's image after
// another, and a press opens the store page of the game on show.
#pragma once

#include <string>
#include <vector>

#include "ads/native_data.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_image.h"

namespace lakerace {

class NativeCp : public Component {
  public:
    // The promoted games in rotation order; at least one.
    std::vector<Handle<NativeData>> native;
    Handle<UiImage> ads;
    // The entry on show.
    int cpcount = 0;
    // The store the links lead to, a plain host name.
    std::string store_host;

    // Opens the store page of the entry on show.
    void GameOpenLink();

  protected:
    void on_activate() override;
};

}  // namespace lakerace
