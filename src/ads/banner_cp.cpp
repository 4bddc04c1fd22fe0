/*
 * Activation resets cpcount, hides the standard banner and starts the rotation, which hands each
 * entry to a callback that fills the images. The rotation and GameOpenLink share cpcount, so a
 * press opens the entry on show.
 */
#include "ads/banner_cp.h"

#include "ads/ads_controller.h"
#include "ads/promotion_rotation.h"

namespace lakerace {

namespace {

void show_sprite(const Handle<UiImage>& image, const SpriteRef& sprite) {
    // An unset image is skipped.
    if (UiImage* shown = image.get())
        shown->sprite = sprite;
}

}  // namespace

void BannerCp::on_activate() {
    cpcount = 0;
    if (AdsController* controller = AdsController::Instance(engine()))
        controller->HideBanner();
    start_sequence(CpBannerActive());
}

Sequence BannerCp::CpBannerActive() {
    return rotate_promotions(*this, banner, cpcount, [this](const BannerData& entry) {
        show_sprite(cptitle, entry.gamebg);
        show_sprite(Image1, entry.Image1);
        show_sprite(Image2, entry.Image2);
        show_sprite(Image3, entry.Image3);
    });
}

void BannerCp::GameOpenLink() {
    open_promoted_game(*this, banner, cpcount, store_host);
}

}  // namespace lakerace
