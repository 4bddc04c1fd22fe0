// The game's one advertising controller, kept for the whole run: it brings up the ads SDK,
// owns the banner, native banner, two interstitial and rewarded slots, decides when ads may be
// requested or shown on this device, draws the backdrop behind banners and runs the loading
// screen and rewarded flows. The SDK reports on its own thread; every effect of a report on the
// game runs on the main thread, posted through the SDK's main-thread executor.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_sdk/ad_anchor.h"
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_value.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/initialization_status.h"
#include "platform/ads_sdk/interstitial_ad.h"
#include "platform/ads_sdk/rewarded_ad.h"
#include "platform/ads_sdk/test_ad_units.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/event_hook.h"
#include "platform/core/handle.h"
#include "platform/core/main_thread_relay.h"

namespace lakerace {

class AdsSdk;
class DeviceServices;
class Engine;
class PrefsStore;

class AdsController : public Component {
  public:
    // The template the controller is made from when no scene carries one.
    static constexpr const char* kTemplateName = "AdsController";

    // ---- Fields, in the order designers know them ----

    // The registered instance; read through Instance().
    static inline Handle<AdsController> _instance;
    // Replace the five ad units by the network's test units at start-up.
    bool TestAD = false;
    std::string BannerID;
    std::string NativeBannerID;
    std::string Interstitial1ID;
    std::string Interstitial2ID;
    std::string RewardedVideoID;
    AdAnchor _BannerPostions = AdAnchor::kTop;
    AdAnchor _NativeBannerPostions = AdAnchor::kTop;
    // Cross-promotion panels; either may be left empty.
    Handle<SceneObject> _CPBannerAd;
    Handle<SceneObject> _CPNativeAd;
    // Shown around full-screen ads; its first child may carry the TextLabel the rewarded flows
    // write to.
    Handle<SceneObject> _LoadingScreen;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<BannerView> bannerViewNative;
    std::shared_ptr<InterstitialAd> interstitial1;
    std::shared_ptr<InterstitialAd> interstitial2;
    std::shared_ptr<RewardedAd> rewardedAd;
    EventHook OnAdLoadedEvent;
    EventHook OnAdFailedToLoadEvent;
    EventHook OnAdOpeningEvent;
    EventHook OnAdFailedToShowEvent;
    // Replaced by each rewarded flow with that flow's reward action.
    EventHook OnUserEarnedRewardEvent;
    EventHook OnAdClosedEvent;
    // Carried for a second ad network; nothing reads them.
    bool OtherNetIntersialHandler = false;
    bool OtherNetRewardedHandler = false;
    static inline std::string outputMessage;
    // The platform API level as decimal text, written at start-up unless TestAD is set.
    std::string _API_Level;
    // Models on which ads are off when they report API level 27.
    std::vector<std::string> excluded_devices;
    std::string DeviceModel;
    // True when ads are allowed on this device.
    bool DeviceInculdeExculde_Flag = true;
    bool isAdsSdkInitialized = false;
    // Seconds of game time between the staged first requests.
    float request_delay = 0.3f;
    // Drawn stretched behind a shown banner.
    TextureRef tex;
    bool showBannerAdBG = false;
    bool showNativeAdBG = false;
    // Pixel sizes of the last banner of each slot that finished loading.
    float height = 0.0f;
    float width = 0.0f;
    float Native_height = 0.0f;
    float Native_width = 0.0f;
    float heightPadding = 15.0f;
    float widthPadding = 30.0f;

    // Configuration: the network's published test units that TestAD switches to, and the two
    // network names ShowWatchVideoAD tells apart.
    std::string test_banner_id{kTestBannerAdUnit};
    std::string test_interstitial_id{kTestInterstitialAdUnit};
    std::string test_rewarded_id{kTestRewardedAdUnit};
    std::string ads_network_name;
    std::string other_network_name;

    // ---- Life and configuration ----

    // The registered controller, found in the loaded scenes or made from the template first;
    // nullptr when the template cannot be made.
    static AdsController* Instance(Engine& engine);
    // The registered controller or one found in the loaded scenes, never making one: for
    // callers that must not bring a controller up (an object going away with its scene).
    static AdsController* find_existing(Engine& engine);
    // Does nothing: calling it through Instance() brings the controller up.
    void Initialize() {}
    // True when the internet is reachable over mobile data or a local network; asked afresh.
    bool IsInternetAvailable() const;
    // The platform API level through the Java bridge; throws JavaBridgeError when it cannot be
    // read (the class handle is released either way).
    static int getSDKInt(DeviceServices& device);
    // True when this device is excluded from ads: API level 27 and a listed model or under
    // 600 MB of memory.
    bool CheckExculdeDeviceModel() const;
    void SetUpTestIDs();
    // The SDK's completion receiver, on the SDK's thread: logs and hands the rest to the main
    // thread through `relay`, never touching the controller here.
    static void HandleInitCompleteAction(const MainThreadRelay<AdsController>& relay,
                                         const InitializationStatus& status);
    void PrintStatus(const std::string& message);
    // The five first requests, each `request_delay` of game time after the one before.
    Sequence InitializeFullScreenAds();
    bool IsAdsRemove() const;
    static void OutputMessage(const std::string& message) { outputMessage = message; }
    // A fresh empty ad request.
    AdRequest request() const;

    // ---- Banners ----

    void RequestBanner();
    void RequestBannerNative();
    void ShowBanner();
    void HideBanner();
    // Stores the standard banner's anchor (an AdAnchor value) and moves a banner that exists.
    void SetBannerPosition(int adPosition);
    void ShowBannerNative();
    void HideBannerNative();
    void ShowBannerCp(bool isActive);
    void ShowCPNative(bool isActive);
    void ShowBlackBG() { showBannerAdBG = true; }
    void HideBlackBG() { showBannerAdBG = false; }
    void ShowNativeBG() { showNativeAdBG = true; }
    void HideNativeBG() { showNativeAdBG = false; }
    void GetBannerHeightWidth();
    void GetNativeHeightWidth();

    // ---- Full-screen ads ----

    void RequestInterstitial1();
    void RequestInterstitial2();
    void RequestRewardBasedVideo();
    void ShowInterstitial1();
    void ShowInterstitial2();
    void show_rewarded_video();
    // Whether the rewarded ad is loaded; asks for one when the slot is empty.
    bool IsRewaredVideo();
    // Whether the rewarded ad is loaded, with no side effect.
    bool isRewaredVideo() const;
    void ActiveUnActiveLoadingScreen(bool isActive);
    // Starts ShowRewardsVideo(uevent): `uevent` runs when the player earns the reward.
    void WatchVideoFunc(const EventHook& uevent);
    void ShowWatchVideoAD(const std::string& ADNetwork);
    // The rewarded flow with a reward action: loading screen, the ad, loading screen off.
    Sequence ShowRewardsVideo(EventHook uevent);
    // The rewarded flow by network name: the ad after 3 s, for the SDK's own network only.
    Sequence WatchVideo(std::string ADNetwork);

  protected:
    void on_create() override;
    void on_start() override;
    void on_gui() override;

  private:
    // Conditions of the slot requests: initialised, device allowed, internet reachable.
    bool may_request() const;
    // Conditions of the show calls, in this order: initialised, ads not removed, device
    // allowed, internet reachable.
    bool may_show() const;

    // A main-thread step that logs `text`, then runs the controller's `hook` (if one is named).
    static std::function<void(AdsController&)> report(std::string text,
                                                      EventHook AdsController::*hook = nullptr);

    // The log line of a "paid" event: `what` with the currency and the value.
    static std::string paid_text(std::string_view what, const AdValue& value);

    AdsSdk& sdk() const;
    DeviceServices& device() const;
    PrefsStore& prefs() const;
    MainThreadRelay<AdsController> relay();

    // Each event of a view, an interstitial or the rewarded ad is handed to the main thread.
    void subscribe_banner(BannerView& view, bool native);
    void subscribe_interstitial(InterstitialAd& ad, void (AdsController::*request_again)());
    void subscribe_rewarded(RewardedAd& ad);
    void request_interstitial(std::shared_ptr<InterstitialAd>& slot, const std::string& ad_unit_id,
                              void (AdsController::*request_again)());
    void show_interstitial(const std::shared_ptr<InterstitialAd>& slot,
                           void (AdsController::*request_again)());
    void draw_backdrops() const;
};

}  // namespace lakerace
