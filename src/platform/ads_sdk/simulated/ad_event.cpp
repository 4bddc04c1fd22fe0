/*
 * Gives event kinds their names for messages and tells which ad formats have which events. The
 * core's fire() uses both, to refuse an event that the ad's format cannot have and to name it in
 * the failure.
 */
#include "platform/ads_sdk/simulated/ad_event.h"

namespace lakerace {

std::string_view ad_event_name(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::kLoaded:
            return "loaded";
        case AdEventKind::kFailedToLoad:
            return "failed to load";
        case AdEventKind::kOpening:
            return "opening";
        case AdEventKind::kClosed:
            return "closed";
        case AdEventKind::kFailedToShow:
            return "failed to show";
        case AdEventKind::kPaid:
            return "paid";
        case AdEventKind::kUserEarnedReward:
            return "user earned reward";
    }
    // Reached only by a value outside the enum; the switch has no default.
    return "unknown";
}

bool format_has_event(AdFormat format, AdEventKind kind) {
    switch (kind) {
        case AdEventKind::kFailedToShow:
            return format != AdFormat::kBanner;
        case AdEventKind::kUserEarnedReward:
            return format == AdFormat::kRewarded;
        // The other kinds belong to every format.
        default:
            return true;
    }
}

}  // namespace lakerace
