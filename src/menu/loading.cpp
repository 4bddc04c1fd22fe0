#include "menu/loading.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/ads_controller.h"
#include "menu/back_buttons.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/prefs/prefs_store.h"
#include "state/class_wide_fields.h"
#include "state/names.h"

namespace lakerace {

namespace {

constexpr std::string_view kDeveloperPath = "/store/apps/developer";
constexpr std::string_view kDetailsPath = "/store/apps/details";

// Letters, digits, '-' and '.': the link then always goes to exactly that host.
bool is_plain_host(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '.';
    });
}

// Percent-escapes everything but the unreserved characters, so a value can add no query key,
// fragment or path of its own.
std::string query_escape(std::string_view value) {
    std::string escaped;
    for (char c : value) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved)
            escaped += c;
        else
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

// The controller's own loading screen, which it may lack.
void show_ad_screen(AdsController& controller, bool shown) {
    if (SceneObject* screen = controller._LoadingScreen.get())
        screen->set_active(shown);
}

}  // namespace

void Loading::on_start() {
    if (BackButtons::garageCarSelect != 0) {
        BackButtons::garageCarSelect = 0;
        // Runs in the next frame; until then the panels stay as authored.
        schedule("ModeSelectMenu", 0.0);
    } else if (config_check_.set_active(loading, "loading", true) &&
               config_check_.set_active(GameStart, "GameStart", false) &&
               config_check_.set_active(ModePanel, "ModePanel", false) &&
               config_check_.set_active(LevelPanel, "LevelPanel", false)) {
        schedule("TapToplay", kTitleTime);
    }
    // Global: nothing in the game lets the screen sleep again.
    if (DeviceServices* device = engine().services().find<DeviceServices>())
        device->keep_screen_awake(true);
}

AdsController* Loading::controller_for_ad() const {
    AdsController* controller = AdsController::Instance(engine());
    if (!controller || !controller->IsInternetAvailable())
        return nullptr;
    if (engine().services().get<PrefsStore>().get_int(prefs_key::kIsAdsPlay) != 0)
        return nullptr;
    return controller;
}

void Loading::gameStart() {
    start_sequence(Ads());
}

Sequence Loading::Ads() {
    Handle<AdsController> controller = controller_for_ad();
    if (controller) {
        show_ad_screen(*controller, true);
        co_await wait_real(kAdWait);
        // The controller outlives scenes, but a wait is long enough to check again.
        if (controller)
            controller->ShowInterstitial1();
        co_await wait_real(kAdWait);
        if (controller)
            show_ad_screen(*controller, false);
    }
    if (config_check_.set_active(loading, "loading", true))
        (void)engine().scenes().request_switch(scene_name::kGarage);
}

Sequence Loading::ShowAds() {
    if (!config_check_.set_active(loadingscreen, "loadingscreen", true))
        co_return;
    Handle<AdsController> controller = controller_for_ad();
    if (controller) {
        show_ad_screen(*controller, true);
        co_await wait_real(kAdWait);
        if (controller)
            controller->ShowInterstitial1();
        co_await wait_real(kAdWait);
        if (controller)
            show_ad_screen(*controller, false);
    }
    (void)engine().scenes().request_switch(scene_name::kRace);
}

void Loading::ModeSelectMenu() {
    (void)(config_check_.set_active(ModePanel, "ModePanel", true) &&
           config_check_.set_active(GameStart, "GameStart", false) &&
           config_check_.set_active(loading, "loading", false) &&
           config_check_.set_active(LevelPanel, "LevelPanel", false));
}

void Loading::TapToplay() {
    (void)config_check_.set_active(GameStart, "GameStart", true);
}

void Loading::freeMode() {
    start_sequence(ShowAds());
    store_int(prefs_key::kMode, game_mode::kFree);
}

void Loading::ChampionMode() {
    store_int(prefs_key::kMode, game_mode::kChampionship);
    (void)config_check_.set_active(LevelPanel, "LevelPanel", true);
}

void Loading::Level1(int val) {
    race_with_ad(val);
}

void Loading::Level2() {
    race_now(2);
}

void Loading::Level3() {
    race_now(3);
}

void Loading::Level4() {
    race_now(4);
}

void Loading::Level5() {
    race_now(5);
}

void Loading::Level6() {
    race_with_ad(6);
}

void Loading::race_with_ad(int level) {
    // A switch asked for in the sequence's first step happens after this frame, so the level
    // stored below is in place when the race starts.
    start_sequence(ShowAds());
    store_int(prefs_key::kLevel, level);
}

void Loading::race_now(int level) {
    store_int(prefs_key::kLevel, level);
    (void)engine().scenes().request_switch(scene_name::kRace);
}

void Loading::store_int(std::string_view key, int value) const {
    engine().services().get<PrefsStore>().set_int(key, value);
}

void Loading::Moregames() {
    open_store_link(kDeveloperPath, developer_name, "developer_name");
}

void Loading::rateus() {
    open_store_link(kDetailsPath, package_id, "package_id");
}

void Loading::open_store_link(std::string_view path, std::string_view id,
                              std::string_view id_field) {
    if (!is_plain_host(store_host)) {
        config_check_.report("store_host",
                             fmt::format("(\"{}\") is not a plain host name", store_host));
        return;
    }
    if (id.empty()) {
        config_check_.report(id_field, "is not set");
        return;
    }
    const std::string link = fmt::format("https://{}{}?id={}", store_host, path, query_escape(id));
    Status opened = engine().services().get<DeviceServices>().open_url(link);
    if (!opened.ok())
        debug_log::info(
            fmt::format("Loading: the link {} was not opened: {}", link, opened.message()));
}

}  // namespace lakerace
