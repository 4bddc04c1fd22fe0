// The cross-promotion banner panel: while active it shows one promoted game after another in its
// title and three images, and a press opens the store page of the game on show. Activating it
// hides the standard banner to make room.
#pragma once

#include <string>
#include <vector>

#include "ads/banner_data.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_image.h"

namespace lakerace {

class BannerCp : public Component {
  public:
    // The promoted games in rotation order; at least one.
    std::vector<Handle<BannerData>> banner;
    // The panel's main object; nothing here reads it.
    Handle<SceneObject> cpmain;
    Handle<UiImage> cptitle;
    Handle<UiImage> Image1;
    Handle<UiImage> Image2;
    Handle<UiImage> Image3;
    // The entry on show.
    int cpcount = 0;
    // The store the links lead to, a plain host name.
    std::string store_host;

    // The rotation, from entry `cpcount`, until the panel is deactivated.
    Sequence CpBannerActive();
    // Opens the store page of the entry on show.
    void GameOpenLink();

  protected:
    void on_activate() override;
};

}  // namespace lakerace
