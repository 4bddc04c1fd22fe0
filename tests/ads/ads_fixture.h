// A test engine with the advertising layer wired up: the simulated ads SDK on its own thread
// with a manual clock that moves with the frames, fake device services, an in-memory prefs
// store, a recording GUI painter, and an "AdsController" template built in code with its loading
// screen and both cross-promotion panels (three promoted games each).
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ads/ads_controller.h"
#include "ads/ads_types.h"
#include "ads/banner_cp.h"
#include "ads/initialize_ads.h"
#include "ads/native_cp.h"
#include "platform/ads_sdk/simulated/ads_sdk_test_control.h"
#include "platform/ads_sdk/simulated/simulated_ads_sdk.h"
#include "platform/core/scene.h"
#include "platform/device/fake_device_services.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/recording_gui_painter.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_types.h"
#include "state/names.h"
#include "support/engine_fixture.h"

namespace lakerace::testing {

// Runs a whole engine against simulated ads, so a test acts as the game would and then looks at
// what the fakes recorded. The constructor puts the fakes into the engine's services and registers
// the controller's template and two scenes; nothing is loaded until bring_up() or a test loads a
// scene. The template is built when it is asked for, and configure_ is applied at its end. From
// then on advance() carries the SDK's clock and the frames forward, and the accessors reach the
// parts through the controller's own fields.
class AdsFixture : public EngineFixture {
  protected:
    static constexpr double kDensity = 3.0;  // a 1080 x 1920 phone
    static constexpr int kScreenWidth = 1080;
    static constexpr int kScreenHeight = 1920;
    static constexpr const char* kBannerUnit = "unit/banner";
    static constexpr const char* kNativeUnit = "unit/native";
    static constexpr const char* kInterstitial1Unit = "unit/interstitial1";
    static constexpr const char* kInterstitial2Unit = "unit/interstitial2";
    static constexpr const char* kRewardedUnit = "unit/rewarded";
    static constexpr const char* kStoreHost = "store.example.com";
    static constexpr const char* kAdsNetwork = "ExampleAds";
    static constexpr const char* kOtherNetwork = "OtherAds";

    // The members are initialised in the order they are declared, so sdk_ has to stay above
    // control_, which is built from *sdk_. engine_ belongs to the base class and is ready before
    // either.
    AdsFixture()
        : sdk_(std::make_shared<SimulatedAdsSdk>(engine_.executor(), sdk_settings())),
          control_(*sdk_),
          painter_(
              std::make_shared<RecordingGuiPainter>(engine_.time(), kScreenWidth, kScreenHeight)) {
        register_ads_types(type_registry());
        register_ui_types(type_registry());
        engine_.services().provide<AdsSdk>(sdk_);
        engine_.services().provide<DeviceServices>(device_);
        engine_.services().provide<PrefsStore>(prefs_);
        engine_.services().provide<GuiPainter>(painter_);
        // Only the recipe is stored here. The lambda runs later, so what a test puts into
        // configure_ before loading a scene still takes effect.
        source_->add_template(AdsController::kTemplateName,
                              [this](Scene& staging) { build_controller(staging); });
        add_scene("Menu",
                  [](Scene& scene) { scene.create_object("Ads").add_component<InitializeAds>(); });
        add_scene("Race",
                  [](Scene& scene) { scene.create_object("Ads").add_component<InitializeAds>(); });
    }

    // Latencies are short against the waits in the tests: 0.25 to initialise and 0.5 to load fit
    // well within the 3 seconds of bring_up(). The method touches no member, so the constructor
    // can call it while sdk_ is being made.
    static AdsSdkSettings sdk_settings() {
        AdsSdkSettings settings;
        settings.density = kDensity;
        settings.initialization_latency = 0.25;
        settings.load_latency = 0.5;
        settings.fill_rate = 1.0;
        settings.reward_after = 5.0;
        settings.reward_amount = 10.0;
        settings.manual_clock = true;
        return settings;
    }

    // Moves the SDK's clock and the engine's together, one frame at a time: whatever the SDK
    // delivers during a frame's time is on the main thread's executor when that frame runs.
    void advance(double seconds) {
        // Rounds to the nearest whole frame. Dividing by kFrame can land just under a whole
        // number, and a plain cast would then lose a frame; a time under half a frame runs none.
        const int count = static_cast<int>(std::llround(seconds / kFrame));
        for (int i = 0; i < count; ++i) {
            control_.advance(kFrame);
            frame();
        }
    }

    // Loads "Menu" and runs until the SDK is up and the staged first requests have loaded.
    AdsController& bring_up() {
        (void)engine_.scenes().load_now("Menu");
        advance(3.0);
        return controller();
    }

    // Dereferences the instance directly, so call it, or an accessor built on it, only after a
    // scene with InitializeAds has run.
    AdsController& controller() { return *AdsController::_instance.get(); }
    SceneObject& loading_screen() { return *controller()._LoadingScreen.get(); }
    // Returns a reference into the live label, so a later change of its text shows through it. The
    // template in use has to give the loading screen a child named "Label" with a TextLabel.
    const std::string& loading_label() {
        return loading_screen().find_child("Label")->get_component<TextLabel>()->text;
    }
    BannerCp& banner_panel() { return *controller()._CPBannerAd->get_component<BannerCp>(); }
    NativeCp& native_panel() { return *controller()._CPNativeAd->get_component<NativeCp>(); }
    bool full_screen_up() { return sdk_->screen().full_screen.has_value(); }
    int ads_play() { return prefs_->get_int(prefs_key::kIsAdsPlay); }

    // Applied to the controller of every copy of the template, before it is created.
    std::function<void(AdsController&)> configure_;

    std::shared_ptr<FakeDeviceServices> device_ = std::make_shared<FakeDeviceServices>();
    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<SimulatedAdsSdk> sdk_;
    AdsSdkTestControl control_;
    std::shared_ptr<RecordingGuiPainter> painter_;

  private:
    void build_controller(Scene& staging) {
        SceneObject& root = staging.create_object("AdsController");
        auto& ads = root.add_component<AdsController>();
        ads.BannerID = kBannerUnit;
        ads.NativeBannerID = kNativeUnit;
        ads.Interstitial1ID = kInterstitial1Unit;
        ads.Interstitial2ID = kInterstitial2Unit;
        ads.RewardedVideoID = kRewardedUnit;
        ads._BannerPostions = AdAnchor::kBottom;
        ads.tex = TextureRef{"ads/backdrop.png"};
        ads.ads_network_name = kAdsNetwork;
        ads.other_network_name = kOtherNetwork;

        SceneObject& screen = root.add_child("LoadingScreen");
        screen.set_active(false);
        screen.add_child("Label").add_component<TextLabel>().text = "Advertisment Loading ......";
        ads._LoadingScreen = &screen;

        SceneObject& banner_object = root.add_child("CPBanner");
        banner_object.set_active(false);
        auto& banner = banner_object.add_component<BannerCp>();
        banner.store_host = kStoreHost;
        banner.cpmain = &banner_object;
        banner.cptitle = &banner_object.add_child("Title").add_component<UiImage>();
        banner.Image1 = &banner_object.add_child("Image1").add_component<UiImage>();
        banner.Image2 = &banner_object.add_child("Image2").add_component<UiImage>();
        banner.Image3 = &banner_object.add_child("Image3").add_component<UiImage>();
        ads._CPBannerAd = &banner_object;

        SceneObject& native_object = root.add_child("CPNative");
        native_object.set_active(false);
        auto& native = native_object.add_component<NativeCp>();
        native.store_host = kStoreHost;
        native.ads = &native_object.add_child("Image").add_component<UiImage>();
        ads._CPNativeAd = &native_object;

        // One index ties the two panels together: for i = 1 both get the link "com.example.game1",
        // the banner panel gets "cp/title1.png" with shots 1a to 1c, and the native panel
        // "cp/tile1.png". List order is rotation order, so game 0 shows first.
        for (int i = 0; i < 3; ++i) {
            auto& game =
                banner_object.add_child("Game" + std::to_string(i)).add_component<BannerData>();
            game.gamelink = "com.example.game" + std::to_string(i);
            game.gamebg = SpriteRef{"cp/title" + std::to_string(i) + ".png"};
            game.Image1 = SpriteRef{"cp/shot" + std::to_string(i) + "a.png"};
            game.Image2 = SpriteRef{"cp/shot" + std::to_string(i) + "b.png"};
            game.Image3 = SpriteRef{"cp/shot" + std::to_string(i) + "c.png"};
            banner.banner.emplace_back(&game);

            auto& tile =
                native_object.add_child("Game" + std::to_string(i)).add_component<NativeData>();
            tile.gamelink = "com.example.game" + std::to_string(i);
            tile.ads_sprite = SpriteRef{"cp/tile" + std::to_string(i) + ".png"};
            native.native.emplace_back(&tile);
        }
        // Comes last so that a test's hook finds the panels assigned and the lists filled:
        // native.resize(1) leaves game 0 alone, and banner.clear() leaves no game. Run before the
        // loop, such an edit would be followed by three more entries.
        if (configure_)
            configure_(ads);
    }
};

}  // namespace lakerace::testing
