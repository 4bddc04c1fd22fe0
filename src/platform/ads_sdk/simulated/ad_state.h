// What the SDK knows of one ad object, shared by the ad's handles and the SDK's pending events.
// The fixed fields are set at creation; the others are guarded by the SDK's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads_sdk/ad_anchor.h"
#include "platform/ads_sdk/ad_format.h"
#include "platform/ads_sdk/ad_size.h"
#include "platform/ads_sdk/simulated/ad_event.h"

namespace lakerace {

class AdsSdkCore;

struct AdState {
    using Handler = std::function<void(const AdEvent&)>;

    AdFormat format = AdFormat::kBanner;
    std::string ad_unit_id;
    AdSize size;                    // banners only
    std::weak_ptr<AdsSdkCore> sdk;  // empty once the SDK is gone: every call does nothing

    AdAnchor anchor = AdAnchor::kTop;  // banners only
    bool loaded = false;
    bool destroyed = false;
    bool visible = false;           // banners: shown and not hidden since
    bool impression_paid = false;   // the loaded ad has been seen and paid for
    std::uint64_t load_serial = 0;  // only the newest load's outcome is delivered
    std::vector<std::pair<AdEventKind, Handler>> handlers;
};

}  // namespace lakerace
