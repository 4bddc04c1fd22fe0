/*
 * Fetches the AdsController on creation and initialises it if there is one.
 */
#include "ads/initialize_ads.h"

#include "ads/ads_controller.h"

namespace lakerace {

void InitializeAds::on_create() {
    if (AdsController* controller = AdsController::Instance(engine()))
        controller->Initialize();
}

}  // namespace lakerace
