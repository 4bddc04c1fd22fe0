/*
 * Decides which controller is in charge, whether this device may have ads, and when the ads SDK
 * starts. on_create settles the registered instance; on_start fixes DeviceInculdeExculde_Flag and
 * then starts the SDK. The SDK's completion report comes back through the relay to the main
 * thread, sets isAdsSdkInitialized and starts the staged first requests. may_request and may_show
 * combine those two flags with a fresh network check, so the order flag, initialisation, requests
 * has to hold. SDK callbacks hold a relay instead of the controller, and report() builds the step
 * they post.
 */
#include "ads/ads_controller.h"

#include <fmt/format.h>

#include "ads/banner_backdrop.h"
#include "platform/ads_sdk/ad_request_builder.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/device/build_version_class.h"
#include "platform/device/device_services.h"
#include "platform/device/java_bridge_error.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/gui_painter.h"
#include "state/names.h"

namespace lakerace {

namespace {

constexpr std::string_view kInitializationComplete = "Initialization complete.";
// Ads are off on API level 27 devices that are listed or short of memory.
constexpr std::string_view kExcludedApiLevel = "27";
constexpr int kLowMemoryMb = 600;

}  // namespace

AdsController* AdsController::find_existing(Engine& engine) {
    // The scenes are searched only while the handle is empty; a hit is stored, so later calls skip
    // the search.
    if (!_instance)
        _instance = engine.scenes().find_component<AdsController>();
    return _instance.get();
}

AdsController* AdsController::Instance(Engine& engine) {
    if (AdsController* found = find_existing(engine))
        return found;
    // The copy's creation step registers it while it is being made.
    Handle<SceneObject> made = engine.scenes().instantiate(kTemplateName);
    // Covers a copy whose creation step has not registered it by now. If instantiation gave
    // nothing, the handle stays empty and the caller gets nullptr.
    if (!_instance && made)
        _instance = made->get_component<AdsController>();
    return _instance.get();
}

void AdsController::on_create() {
    // A controller that a lookup registered before its own creation ran is the one in charge
    // and stays; only a second controller goes.
    if (_instance && _instance.get() != this) {
        // Returning right after this leaves _instance on the first controller and keeps the second
        // from being carried across scene switches.
        object().destroy();
        return;
    }
    _instance = this;
    engine().scenes().keep_across_switches(object());
}

void AdsController::on_start() {
    DeviceServices& dev = device();
    // With TestAD set the API level is not read, so _API_Level keeps the value it had; unless that
    // is already "27", the exclusion check below lets the device through.
    if (TestAD) {
        SetUpTestIDs();
    } else {
        try {
            _API_Level = std::to_string(getSDKInt(dev));
        } catch (const JavaBridgeError& failure) {
            // Without the API level the exclusion rule cannot be applied: no ads this run.
            debug_log::info(fmt::format(
                "AdsController: the API level could not be read ({}); ads stay off in this run",
                failure.what()));
            return;
        }
    }
    DeviceModel = dev.device_model();
    // Needs both DeviceModel and _API_Level written first, because the check compares them. An
    // excluded device still initialises the SDK below; the flag only makes the request and show
    // conditions fail.
    DeviceInculdeExculde_Flag = !CheckExculdeDeviceModel();
    // IsAdsRemove reads any value but 0 as "ads removed". The 0 is written only when the key is
    // absent, so a removal stored earlier survives.
    if (!prefs().has_key(prefs_key::kIsAdsPlay))
        prefs().set_int(prefs_key::kIsAdsPlay, 0);
    // The lambda runs on the SDK's thread and therefore captures a relay, not `this`. In the
    // capture, relay() on the right still names the member function.
    sdk().initialize([relay = relay()](const InitializationStatus& status) {
        HandleInitCompleteAction(relay, status);
    });
}

void AdsController::on_gui() {
    draw_backdrops();
}

bool AdsController::IsInternetAvailable() const {
    NetworkReachability reachability = device().internet_reachability();
    return reachability == NetworkReachability::kViaCarrierDataNetwork ||
           reachability == NetworkReachability::kViaLocalAreaNetwork;
}

int AdsController::getSDKInt(DeviceServices& device) {
    // The class handle goes with `version`, also when the read throws.
    std::unique_ptr<JavaClass> version = device.open_java_class(kBuildVersionClassName);
    return version->get_static_int(kSdkIntFieldName);
}

bool AdsController::CheckExculdeDeviceModel() const {
    for (const std::string& model : excluded_devices) {
        if (DeviceModel == model && _API_Level == kExcludedApiLevel)
            return true;
    }
    // Applies to unlisted models too. At level "27", 599 MB is excluded and exactly 600 MB is
    // allowed; at "28" memory is not even asked for.
    return _API_Level == kExcludedApiLevel && device().system_memory_mb() < kLowMemoryMb;
}

// Overwrites the configured units in place. Requests read these fields when they run, so this has
// to come before the first request; an ad already created keeps its unit.
void AdsController::SetUpTestIDs() {
    BannerID = test_banner_id;
    NativeBannerID = test_banner_id;
    Interstitial1ID = test_interstitial_id;
    Interstitial2ID = test_interstitial_id;
    RewardedVideoID = test_rewarded_id;
}

void AdsController::HandleInitCompleteAction(const MainThreadRelay<AdsController>& relay,
                                             const InitializationStatus&) {
    debug_log::info(kInitializationComplete);
    relay.post([](AdsController& controller) {
        controller.PrintStatus(std::string(kInitializationComplete));
        // Set before the sequence starts, because may_request refuses every request while it is
        // false.
        controller.isAdsSdkInitialized = true;
        controller.start_sequence(controller.InitializeFullScreenAds());
    });
}

void AdsController::PrintStatus(const std::string& message) {
    debug_log::info(message);
}

Sequence AdsController::InitializeFullScreenAds() {
    // At the default delay of 0.3 the requests fall at about 0.3, 0.6, 0.9, 1.2 and 1.5 s of game
    // time, and the sequence ends at 1.8 s.
    co_await wait_game(request_delay);
    RequestBanner();
    co_await wait_game(request_delay);
    RequestInterstitial1();
    co_await wait_game(request_delay);
    RequestInterstitial2();
    co_await wait_game(request_delay);
    RequestRewardBasedVideo();
    co_await wait_game(request_delay);
    RequestBannerNative();
    // Follows the request with no wait between, so no frame passes between asking for the native
    // banner and hiding it.
    HideBannerNative();
    co_await wait_game(request_delay);
}

bool AdsController::may_request() const {
    // Ad removal is not tested here, unlike in may_show: the rewarded ad stays on offer after
    // removal and its slot must still be filled.
    return isAdsSdkInitialized && DeviceInculdeExculde_Flag && IsInternetAvailable();
}

bool AdsController::may_show() const {
    return isAdsSdkInitialized && !IsAdsRemove() && DeviceInculdeExculde_Flag &&
           IsInternetAvailable();
}

std::function<void(AdsController&)> AdsController::report(std::string text,
                                                          EventHook AdsController::*hook) {
    // Captures the text and a member pointer, never a controller, so it can be built on the SDK's
    // thread. The hook is looked up when the step runs, so one replaced in the meantime is the one
    // called.
    return [text = std::move(text), hook](AdsController& controller) {
        controller.PrintStatus(text);
        if (hook) {
            // A copy: a call in the hook may replace the hook (a reward action starting a
            // new rewarded flow).
            EventHook calls = controller.*hook;
            calls.invoke();
        }
    };
}

std::string AdsController::paid_text(std::string_view what, const AdValue& value) {
    // The closing parenthesis is missing from the line as the game has always logged it.
    return fmt::format("{0} (currency: {1}, value: {2}", what, value.currency_code, value.value);
}

bool AdsController::IsAdsRemove() const {
    return prefs().get_int(prefs_key::kIsAdsPlay) != 0;
}

AdRequest AdsController::request() const {
    return AdRequestBuilder().build();
}

AdsSdk& AdsController::sdk() const {
    return engine().services().get<AdsSdk>();
}

DeviceServices& AdsController::device() const {
    return engine().services().get<DeviceServices>();
}

PrefsStore& AdsController::prefs() const {
    return engine().services().get<PrefsStore>();
}

MainThreadRelay<AdsController> AdsController::relay() {
    return MainThreadRelay<AdsController>(*this, sdk().main_thread_executor());
}

void AdsController::draw_backdrops() const {
    GuiPainter* painter = engine().services().find<GuiPainter>();
    if (!painter)
        return;
    const BackdropPadding padding{widthPadding, heightPadding};
    auto draw = [&](AdAnchor anchor, float banner_width, float banner_height) {
        // banner_backdrop may give no rectangle, and then nothing is drawn for that slot.
        if (auto rect = banner_backdrop(anchor, banner_width, banner_height,
                                        painter->screen_width(), painter->screen_height(), padding))
            painter->draw_texture(tex, *rect);
    };
    if (showBannerAdBG)
        draw(_BannerPostions, width, height);
    if (showNativeAdBG)
        draw(_NativeBannerPostions, Native_width, Native_height);
}

}  // namespace lakerace
