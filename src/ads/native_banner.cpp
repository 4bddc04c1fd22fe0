#include "ads/native_banner.h"

#include "ads/ads_controller.h"

namespace lakerace {

void NativeBanner::on_activate() {
    AdsController* controller = AdsController::Instance(engine());
    if (!controller)
        return;
    controller->_NativeBannerPostions =
        bottomright ? AdAnchor::kBottomRight : AdAnchor::kBottomLeft;
    controller->ShowBannerNative();
}

void NativeBanner::on_deactivate() {
    // This runs also while the scene is unloaded: hiding must not make a controller there.
    if (AdsController* controller = AdsController::find_existing(engine()))
        controller->HideBannerNative();
}

}  // namespace lakerace
