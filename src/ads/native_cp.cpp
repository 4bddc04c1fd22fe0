/*
 * Starts the shared rotation when the panel is activated; the rotation advances cpcount by
 * reference, so a press opens the entry shown last.
 */
#include "ads/native_cp.h"

#include "ads/promotion_rotation.h"

namespace lakerace {

void NativeCp::on_activate() {
    cpcount = 0;
    start_sequence(rotate_promotions(*this, native, cpcount, [this](const NativeData& entry) {
        if (UiImage* image = ads.get())
            image->sprite = entry.ads_sprite;
    }));
}

void NativeCp::GameOpenLink() {
    open_promoted_game(*this, native, cpcount, store_host);
}

}  // namespace lakerace
