/*
 * Makes the advertising components known to the type registry under text names, so that their
 * fields and operations can be reached by name. register_ads_types is the single entry point; it
 * registers the controller through a helper and the smaller components directly. Each entry pairs
 * a string with a member pointer, and the two need not be spelled alike. A pointer to a member
 * that no longer exists stops the build, but a changed string still compiles and fails only where
 * the old name is looked up.
 */
#include "ads/ads_types.h"

#include "ads/ads_controller.h"
#include "ads/banner_cp.h"
#include "ads/banner_data.h"
#include "ads/initialize_ads.h"
#include "ads/level_win_interstitial.h"
#include "ads/native_banner.h"
#include "ads/native_cp.h"
#include "ads/native_data.h"
#include "ads/watch_video.h"

namespace lakerace {

namespace {

// Operations that return a value (IsInternetAvailable, CheckExculdeDeviceModel, IsAdsRemove,
// the readiness queries, request and the sequences) or take an event hook (WatchVideoFunc)
// cannot be called by name; code calls them.
void register_controller(TypeRegistry& registry) {
    using C = AdsController;
    // Three strings differ from their members: "ExculdeDevicesList" is excluded_devices,
    // "adRequestDealy" is request_delay and "ShowRewaredVideo" is show_rewarded_video. The odd
    // spellings are the names themselves, so correcting one renames the entry. class_field marks
    // the two static members, which belong to the class and not to one controller. The ad objects,
    // bannerView to rewardedAd, are left out, since they exist only once a request has made them.
    // Each operation listed returns nothing and takes either no argument or a single bool, int or
    // string.
    registry.add<C>("AdsController")
        .class_field("_instance", &C::_instance)
        .field("TestAD", &C::TestAD)
        .field("BannerID", &C::BannerID)
        .field("NativeBannerID", &C::NativeBannerID)
        .field("Interstitial1ID", &C::Interstitial1ID)
        .field("Interstitial2ID", &C::Interstitial2ID)
        .field("RewardedVideoID", &C::RewardedVideoID)
        .field("_BannerPostions", &C::_BannerPostions)
        .field("_NativeBannerPostions", &C::_NativeBannerPostions)
        .field("_CPBannerAd", &C::_CPBannerAd)
        .field("_CPNativeAd", &C::_CPNativeAd)
        .field("_LoadingScreen", &C::_LoadingScreen)
        .field("OnAdLoadedEvent", &C::OnAdLoadedEvent)
        .field("OnAdFailedToLoadEvent", &C::OnAdFailedToLoadEvent)
        .field("OnAdOpeningEvent", &C::OnAdOpeningEvent)
        .field("OnAdFailedToShowEvent", &C::OnAdFailedToShowEvent)
        .field("OnUserEarnedRewardEvent", &C::OnUserEarnedRewardEvent)
        .field("OnAdClosedEvent", &C::OnAdClosedEvent)
        .field("OtherNetIntersialHandler", &C::OtherNetIntersialHandler)
        .field("OtherNetRewardedHandler", &C::OtherNetRewardedHandler)
        .class_field("outputMessage", &C::outputMessage)
        .field("_API_Level", &C::_API_Level)
        .field("ExculdeDevicesList", &C::excluded_devices)
        .field("DeviceModel", &C::DeviceModel)
        .field("DeviceInculdeExculde_Flag", &C::DeviceInculdeExculde_Flag)
        .field("isAdsSdkInitialized", &C::isAdsSdkInitialized)
        .field("adRequestDealy", &C::request_delay)
        .field("tex", &C::tex)
        .field("showBannerAdBG", &C::showBannerAdBG)
        .field("showNativeAdBG", &C::showNativeAdBG)
        .field("height", &C::height)
        .field("width", &C::width)
        .field("Native_height", &C::Native_height)
        .field("Native_width", &C::Native_width)
        .field("heightPadding", &C::heightPadding)
        .field("widthPadding", &C::widthPadding)
        .field("testBannerID", &C::test_banner_id)
        .field("testInterstitialID", &C::test_interstitial_id)
        .field("testRewardedID", &C::test_rewarded_id)
        .field("adsNetworkName", &C::ads_network_name)
        .field("otherNetworkName", &C::other_network_name)
        .operation("Initialize", &C::Initialize)
        .operation("SetUpTestIDs", &C::SetUpTestIDs)
        .operation("PrintStatus", &C::PrintStatus)
        .operation("RequestBanner", &C::RequestBanner)
        .operation("RequestBannerNative", &C::RequestBannerNative)
        .operation("ShowBanner", &C::ShowBanner)
        .operation("HideBanner", &C::HideBanner)
        .operation("SetBannerPosition", &C::SetBannerPosition)
        .operation("ShowBannerNative", &C::ShowBannerNative)
        .operation("HideBannerNative", &C::HideBannerNative)
        .operation("ShowBannerCp", &C::ShowBannerCp)
        .operation("ShowCPNative", &C::ShowCPNative)
        .operation("ShowBlackBG", &C::ShowBlackBG)
        .operation("HideBlackBG", &C::HideBlackBG)
        .operation("ShowNativeBG", &C::ShowNativeBG)
        .operation("HideNativeBG", &C::HideNativeBG)
        .operation("GetBannerHeightWidth", &C::GetBannerHeightWidth)
        .operation("GetNativeHeightWidth", &C::GetNativeHeightWidth)
        .operation("RequestInterstitial1", &C::RequestInterstitial1)
        .operation("RequestInterstitial2", &C::RequestInterstitial2)
        .operation("RequestRewardBasedVideo", &C::RequestRewardBasedVideo)
        .operation("ShowInterstitial1", &C::ShowInterstitial1)
        .operation("ShowInterstitial2", &C::ShowInterstitial2)
        .operation("ShowRewaredVideo", &C::show_rewarded_video)
        .operation("ActiveUnActiveLoadingScreen", &C::ActiveUnActiveLoadingScreen)
        .operation("ShowWatchVideoAD", &C::ShowWatchVideoAD);
}

}  // namespace

// Adds each component type to `registry` once and keeps nothing itself. A new advertising
// component needs an entry here, and a new field or operation needs a line in its type's chain,
// before it can be reached by name.
void register_ads_types(TypeRegistry& registry) {
    register_controller(registry);
    // Registered by type name alone: it offers no field or operation by name.
    registry.add<InitializeAds>("InitializeAds");
    // Both the type and its operations go by other names than in the code:
    // "InterstitalAdsLevelWin" is LevelWinInterstitial, "CompletAdsWin" runs restart and
    // "ButtonsIntreactableFalseorTrue" runs set_buttons_interactable. Searching the code for the
    // registered name therefore leads here and not to the method.
    registry.add<LevelWinInterstitial>("InterstitalAdsLevelWin")
        .field("waittime", &LevelWinInterstitial::waittime)
        .field("btns", &LevelWinInterstitial::btns)
        .field("nativeadsload", &LevelWinInterstitial::nativeadsload)
        .field("disableEvent", &LevelWinInterstitial::disableEvent)
        .operation("CompletAdsWin", &LevelWinInterstitial::restart)
        .operation("ButtonsIntreactableFalseorTrue",
                   &LevelWinInterstitial::set_buttons_interactable);
    // RewadFunction is registered as a field and ShowWatchVideo as an operation, so the first can
    // be set by name and the second called by name.
    registry.add<WatchVideo>("WatchVideo")
        .field("WatchVideoButton", &WatchVideo::WatchVideoButton)
        .field("RewadFunction", &WatchVideo::RewadFunction)
        .operation("ShowWatchVideo", &WatchVideo::ShowWatchVideo);
    registry.add<NativeBanner>("NativeBanner").field("bottomright", &NativeBanner::bottomright);
    // Fields only, with no operation to call. Image1 to Image3 occur again under BannerCp; names
    // belong to their type, so the two sets do not clash.
    registry.add<BannerData>("BannerData")
        .field("gamelink", &BannerData::gamelink)
        .field("gamebg", &BannerData::gamebg)
        .field("Image1", &BannerData::Image1)
        .field("Image2", &BannerData::Image2)
        .field("Image3", &BannerData::Image3);
    // Also fields only. Its gamelink is separate from the one in BannerData, as the member
    // pointers show.
    registry.add<NativeData>("NativeData")
        .field("gamelink", &NativeData::gamelink)
        .field("ads_sprite", &NativeData::ads_sprite);
    // "storeHost" stands for store_host, the one name in this chain that differs from its member.
    registry.add<BannerCp>("BannerCp")
        .field("banner", &BannerCp::banner)
        .field("cpmain", &BannerCp::cpmain)
        .field("cptitle", &BannerCp::cptitle)
        .field("Image1", &BannerCp::Image1)
        .field("Image2", &BannerCp::Image2)
        .field("Image3", &BannerCp::Image3)
        .field("cpcount", &BannerCp::cpcount)
        .field("storeHost", &BannerCp::store_host)
        .operation("GameOpenLink", &BannerCp::GameOpenLink);
    // GameOpenLink and storeHost are registered for BannerCp as well, but here they point to
    // NativeCp's own members, so a change to one type's entry leaves the other's as it was.
    registry.add<NativeCp>("NativeCp")
        .field("native", &NativeCp::native)
        .field("ads", &NativeCp::ads)
        .field("cpcount", &NativeCp::cpcount)
        .field("storeHost", &NativeCp::store_host)
        .operation("GameOpenLink", &NativeCp::GameOpenLink);
}

}  // namespace lakerace
