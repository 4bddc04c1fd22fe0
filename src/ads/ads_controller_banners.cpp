// AdsController: the standard and native banner slots, the cross-promotion panels that stand in
// for them, and the backdrop sizes.
#include <fmt/format.h>

#include "ads/ads_controller.h"
#include "platform/ads_sdk/ad_size.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/core/scene_object.h"

namespace lakerace {

namespace {

// Both banner slots report payments with the same text.
constexpr std::string_view kBannerPaid = "Banner ad received a paid event.";

// An empty handle is passed over, so callers can switch a panel without knowing whether one was
// assigned.
void set_panel_active(const Handle<SceneObject>& panel, bool active) {
    if (SceneObject* object = panel.get())
        object->set_active(active);
}

}  // namespace

// Fills the standard slot with a new view. A view already there is destroyed first, and the
// handlers are attached before load() starts, so no report of the load can come before there is a
// handler for it.
void AdsController::RequestBanner() {
    if (!may_request())
        return;
    if (bannerView)
        bannerView->destroy();
    bannerView = sdk().create_banner_view(BannerID, kBannerSize, _BannerPostions);
    subscribe_banner(*bannerView, false);
    bannerView->load(request());
}

void AdsController::RequestBannerNative() {
    if (!may_request())
        return;
    if (bannerViewNative)
        bannerViewNative->destroy();
    bannerViewNative =
        sdk().create_banner_view(NativeBannerID, kMediumRectangleSize, _NativeBannerPostions);
    subscribe_banner(*bannerViewNative, true);
    bannerViewNative->load(request());
}

// The handlers run on the SDK's thread after this method has returned, so they capture the relay
// and the name by value. Each one only builds a step and posts it; the controller itself is
// touched when that step runs on the main thread.
void AdsController::subscribe_banner(BannerView& view, bool native) {
    const std::string name = native ? "Nativebanner" : "Banner";
    MainThreadRelay<AdsController> to_main = relay();
    view.on_loaded([to_main, native, name] {
        to_main.post([native, loaded = report(name + " ad loaded.",
                                              &AdsController::OnAdLoadedEvent)](AdsController& c) {
            // The size first, so the backdrop and the log see the loaded banner.
            if (native)
                c.GetNativeHeightWidth();
            else
                c.GetBannerHeightWidth();
            loaded(c);
        });
    });
    // The error text is copied into the log line here, before posting, so the posted step does not
    // depend on the error object the SDK lent to this callback.
    view.on_failed_to_load([to_main, name](const AdError& error) {
        to_main.post(report(name + " ad failed to load with error: " + error.message,
                            &AdsController::OnAdFailedToLoadEvent));
    });
    view.on_opening([to_main, name] {
        to_main.post(report(name + " ad opening.", &AdsController::OnAdOpeningEvent));
    });
    view.on_closed([to_main, name] {
        to_main.post(report(name + " ad closed.", &AdsController::OnAdClosedEvent));
    });
    view.on_paid(
        [to_main](const AdValue& value) { to_main.post(report(paid_text(kBannerPaid, value))); });
}

// Shows a view the slot already holds and turns its backdrop on with it. An empty slot gets a
// request instead, and the backdrop flag stays as it was.
void AdsController::ShowBanner() {
    if (!may_show())
        return;
    if (bannerView) {
        bannerView->show();
        ShowBlackBG();
    } else {
        RequestBanner();
    }
}

void AdsController::HideBanner() {
    if (!may_show())
        return;
    if (bannerView) {
        bannerView->hide();
        HideBlackBG();
    }
}

// The anchor is stored even when no view exists, because the next RequestBanner() creates its view
// from it.
void AdsController::SetBannerPosition(int adPosition) {
    _BannerPostions = static_cast<AdAnchor>(adPosition);
    if (isAdsSdkInitialized && bannerView)
        bannerView->set_position(_BannerPostions);
}

// Puts the native banner in place of the standard one. When ads may not be shown, both
// cross-promotion panels come up instead and neither banner view is touched.
void AdsController::ShowBannerNative() {
    if (!may_show()) {
        ShowCPNative(true);
        ShowBannerCp(true);
        return;
    }
    if (bannerViewNative) {
        bannerViewNative->show();
        ShowNativeBG();
        ShowBannerCp(true);
    } else {
        RequestBannerNative();
    }
    HideBanner();
}

// The panels go off before any check, since ShowBannerNative() may have raised them on a device
// where ads are not allowed.
void AdsController::HideBannerNative() {
    ShowCPNative(false);
    ShowBannerCp(false);
    if (!isAdsSdkInitialized || !DeviceInculdeExculde_Flag)
        return;
    if (!IsAdsRemove() && bannerViewNative) {
        bannerViewNative->hide();
        HideNativeBG();
    }
    // Gives the screen back to the standard banner. ShowBanner() repeats the full set of checks,
    // so with ads removed this does nothing.
    ShowBanner();
}

void AdsController::ShowBannerCp(bool isActive) {
    set_panel_active(_CPBannerAd, isActive);
}

void AdsController::ShowCPNative(bool isActive) {
    set_panel_active(_CPNativeAd, isActive);
}

// Reads the view the slot holds when the posted step runs; an empty slot gives zero for both
// sizes.
void AdsController::GetBannerHeightWidth() {
    height = bannerView ? bannerView->height_in_pixels() : 0.0f;
    width = bannerView ? bannerView->width_in_pixels() : 0.0f;
    PrintStatus(fmt::format("Height{}", height));
    PrintStatus(fmt::format("Width{}", width));
}

void AdsController::GetNativeHeightWidth() {
    Native_height = bannerViewNative ? bannerViewNative->height_in_pixels() : 0.0f;
    Native_width = bannerViewNative ? bannerViewNative->width_in_pixels() : 0.0f;
    PrintStatus(fmt::format("Height :{}", Native_height));
    PrintStatus(fmt::format("Width :{}", Native_width));
}

}  // namespace lakerace
