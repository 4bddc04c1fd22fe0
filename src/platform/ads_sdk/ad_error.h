// Why an ad failed to load or to show. `message` is the text the SDK reports; games log it.
#pragma once

#include <string>

namespace lakerace {

enum class AdErrorCode {
    kInvalidRequest,  // the request cannot be served as asked (an empty ad-unit identifier)
    kNoFill,          // the network had no ad for this request
    kNotReady,        // shown before it finished loading, or shown a second time
    kAlreadyShowing,  // another full-screen ad is on screen
};

struct AdError {
    AdErrorCode code = AdErrorCode::kNoFill;
    std::string message;

    static AdError no_fill() { return {AdErrorCode::kNoFill, "No fill."}; }
    static AdError empty_ad_unit() {
        return {AdErrorCode::kInvalidRequest, "Invalid request: the ad unit identifier is empty."};
    }
    static AdError not_ready() {
        return {AdErrorCode::kNotReady, "The ad has not been loaded, or was already shown."};
    }
    static AdError already_showing() {
        return {AdErrorCode::kAlreadyShowing, "Another full-screen ad is already showing."};
    }
};

}  // namespace lakerace
