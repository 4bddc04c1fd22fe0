/*
 * Adds to the common ad handle what only banners do: hiding, moving and reporting a size in
 * pixels. Each call goes to the core, if it still exists.
 */
#include "platform/ads_sdk/banner_view.h"

#include "platform/ads_sdk/ads_sdk_core.h"

namespace lakerace {

BannerView::BannerView(AdsSdk& sdk, std::string ad_unit_id, AdSize size, AdAnchor anchor)
    : AdObject(sdk, AdFormat::kBanner, std::move(ad_unit_id), size, anchor) {}

void BannerView::hide() {
    if (auto core = sdk())
        core->hide(*state_);
}

void BannerView::set_position(AdAnchor anchor) {
    if (auto core = sdk())
        core->set_anchor(*state_, anchor);
}

float BannerView::height_in_pixels() const {
    auto core = sdk();
    // With the SDK gone the size is 0, not the last known one.
    return core ? core->to_pixels(state_->size.height) : 0.0f;
}

float BannerView::width_in_pixels() const {
    auto core = sdk();
    return core ? core->to_pixels(state_->size.width) : 0.0f;
}

}  // namespace lakerace
