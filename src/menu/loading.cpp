/*
 * Leads the player from panel to panel and out to the garage, the race or the time trial. On
 * arrival the session's menu_opens_on_modes flag decides between the mode panel and the title.
 * Buttons then either ask for a scene at once or start the coroutine ad_break_to, which Ads and
 * ShowAds supply with a scene and a cover panel. The chosen mode and level are passed on through
 * PrefsStore, so they must be stored before the scene switch takes effect.
 */
#include "menu/loading.h"

#include <fmt/format.h>

#include "ads/ads_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/prefs/prefs_store.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

namespace {

// The controller's own loading screen, which it may lack.
void show_ad_screen(AdsController& controller, bool shown) {
    if (SceneObject* screen = controller._LoadingScreen.get())
        screen->set_active(shown);
}

}  // namespace

void Loading::on_start() {
    if (int& opens_on_modes = GameSession::of(*this).menu_opens_on_modes; opens_on_modes != 0) {
        // Cleared as soon as it is read, so one confirmed car opens the mode panel once and a
        // later plain arrival starts at the title.
        opens_on_modes = 0;
        // Runs in the next frame; until then the panels stay as authored.
        schedule(&Loading::ModeSelectMenu, 0.0);
    } else if (config_check_.set_active(loading, true) &&
               config_check_.set_active(GameStart, false) &&
               config_check_.set_active(ModePanel, false) &&
               config_check_.set_active(LevelPanel, false)) {
        // Reached only if all four panels could be set; the chain stops at the first that fails,
        // and then the start panel is not scheduled.
        schedule(&Loading::TapToplay, kTitleTime);
    }
    // Global: nothing in the game lets the screen sleep again.
    if (DeviceServices* device = engine().services().find<DeviceServices>())
        device->keep_screen_awake(true);
}

AdsController* Loading::controller_for_ad() const {
    AdsController* controller = AdsController::Instance(engine());
    if (!controller || !controller->IsInternetAvailable())
        return nullptr;
    // Any nonzero value means no ads; the way to the scene then skips both waits as well.
    if (engine().services().get<PrefsStore>().get_int(prefs_key::kIsAdsPlay) != 0)
        return nullptr;
    return controller;
}

void Loading::gameStart() {
    start_sequence(Ads());
}

Sequence Loading::Ads() {
    // The cover comes after the ad here, while the way to the race puts its loading screen up
    // first.
    return ad_break_to(scene_name::kGarage, {}, {&Loading::loading, "loading"});
}

Sequence Loading::ShowAds() {
    return ad_break_to(scene_name::kRace, {&Loading::loadingscreen, "loadingscreen"}, {});
}

Sequence Loading::ad_break_to(std::string_view scene, Panel before, Panel after) {
    if (before.field && !config_check_.set_active(this->*before.field, before.name, true))
        co_return;
    // Held as a handle and not as the raw pointer, so the tests after each wait notice a
    // controller that has gone.
    Handle<AdsController> controller = controller_for_ad();
    // With a controller the scene is asked for about 4 real seconds after the start. Without one
    // there is no wait at all and the request falls in the first step, which callers that store a
    // value after starting must allow for.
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
    if (after.field && !config_check_.set_active(this->*after.field, after.name, true))
        co_return;
    (void)engine().scenes().request_switch(scene);
}

// ModePanel comes first in the chain, so it is shown even when one of the panels to hide is
// missing.
void Loading::ModeSelectMenu() {
    (void)(config_check_.set_active(ModePanel, true) &&
           config_check_.set_active(GameStart, false) && config_check_.set_active(loading, false) &&
           config_check_.set_active(LevelPanel, false));
}

void Loading::TapToplay() {
    (void)config_check_.set_active(GameStart, true);
}

bool Loading::back_one_panel() {
    if (LevelPanel && LevelPanel->active_self()) {
        // ChampionMode opens the level panel without hiding the mode panel, so closing it is
        // enough to step back.
        LevelPanel->set_active(false);
        return true;
    }
    if (!ModePanel || !ModePanel->active_self())
        return false;
    (void)(config_check_.set_active(ModePanel, false) && config_check_.set_active(loading, true) &&
           config_check_.set_active(GameStart, true));
    // True even if one of the panels could not be set: the step was taken, and the caller must not
    // treat it as being at the top.
    return true;
}

void Loading::freeMode() {
    start_sequence(ShowAds());
    // Stored after the start for the same reason that race_with_ad may do so: the switch comes
    // after this frame at the earliest.
    store_int(prefs_key::kMode, game_mode::kFree);
}

void Loading::ChampionMode() {
    // Stored when the level panel opens, not when a level is picked, so stepping back leaves
    // championship as the stored mode.
    store_int(prefs_key::kMode, game_mode::kChampionship);
    (void)config_check_.set_active(LevelPanel, true);
}

void Loading::timeTrial() {
    (void)engine().scenes().request_switch(scene_name::kTimeTrial);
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

// Takes the loading screen and ad break like Level1, whereas levels 2 to 5 go straight to the
// race.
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
    open_store_link(StorePage::kDeveloper, developer_name);
}

void Loading::rateus() {
    open_store_link(StorePage::kDetails, package_id);
}

void Loading::open_store_link(StorePage page, const std::string& id) {
    if (id.empty()) {
        // The field's name is looked up by address, so callers must pass the member itself; a copy
        // of the string would not be recognised.
        config_check_.report(config_check_.name_of(&id), "is not set");
        return;
    }
    Status opened =
        open_store_page(engine().services().get<DeviceServices>(), store_host, page, id);
    // A store page that fails to open is only logged, and the menu carries on.
    if (!opened.ok())
        debug_log::info(
            fmt::format("{} on \"{}\": {}", type_name(), object().path(), opened.message()));
}

}  // namespace lakerace
