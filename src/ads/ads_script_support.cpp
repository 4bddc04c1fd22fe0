/*
 * Resolves the words of a script line to the ads objects they mean. Lookups that can fail return
 * nullptr or nothing and, if given a Status, write the reason there, so a handler can return that
 * status at once. kSlots is the single table behind the slot names.
 */
#include "ads/ads_script_support.h"

#include <array>
#include <cmath>

#include "platform/script/script_line.h"

namespace lakerace::ads_script {

namespace {

// Larger than any screen; keeps a size within what a float holds exactly.
constexpr double kMaxPixels = 16384;

// The pointer to member gives access to the unit id, and the function reads the ad as the common
// AdObject type, whatever type the controller's own member has.
const std::array<Slot, 5> kSlots{{
    {"banner", AdFormat::kBanner, &AdsController::BannerID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.bannerView; }},
    {"native", AdFormat::kBanner, &AdsController::NativeBannerID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.bannerViewNative; }},
    {"interstitial1", AdFormat::kInterstitial, &AdsController::Interstitial1ID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.interstitial1; }},
    {"interstitial2", AdFormat::kInterstitial, &AdsController::Interstitial2ID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.interstitial2; }},
    {"rewarded", AdFormat::kRewarded, &AdsController::RewardedVideoID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.rewardedAd; }},
}};

}  // namespace

const Slot* find_slot(std::string_view name) {
    for (const Slot& slot : kSlots) {
        if (slot.name == name)
            return &slot;
    }
    return nullptr;
}

const Slot* slot_named(std::string_view name, Status& status) {
    const Slot* slot = find_slot(name);
    if (!slot)
        status = Status::failure(fmt::format(
            "\"{}\" is not an ad slot (banner, native, interstitial1, interstitial2, rewarded)",
            name));
    return slot;
}

SimulatedAdsSdk* sdk_of(ScriptContext& context, Status& status) {
    return service<SimulatedAdsSdk>(context, "the simulated ads SDK", status);
}

AdsController* controller_of(ScriptContext& context, Status& status) {
    AdsController* controller = AdsController::find_existing(context.engine());
    if (!controller)
        status = Status::failure("there is no AdsController yet");
    return controller;
}

std::optional<std::string> unit_named(const std::string& name, ScriptContext& context,
                                      Status& status) {
    // Any word that is no slot is returned as the unit id itself, which works even before the
    // controller exists.
    const Slot* slot = find_slot(name);
    if (!slot)
        return name;
    AdsController* controller = controller_of(context, status);
    if (!controller)
        return std::nullopt;
    // Follows the slot's member pointer: "native" yields the controller's current NativeBannerID.
    return controller->*slot->unit;
}

std::optional<std::pair<float, float>> size_of(const std::string& text) {
    auto size = parse_size(text);
    // The limit is on the magnitude of either side: 16384x16384 passes and 16385x50 does not. The
    // sign is left to the caller.
    if (!size || std::fabs(size->first) > kMaxPixels || std::fabs(size->second) > kMaxPixels)
        return std::nullopt;
    return std::pair{static_cast<float>(size->first), static_cast<float>(size->second)};
}

}  // namespace lakerace::ads_script
