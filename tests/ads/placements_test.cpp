// The placement components: the level-win interstitial sequence, the rewarded-ad button and
// the native banner's object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/level_win_interstitial.h"
#include "ads/native_banner.h"
#include "ads/watch_video.h"
#include "platform/ui/ui_button.h"

namespace lakerace {
namespace {

// The panel starts inactive, so a test decides when its placement begins. The timings in the tests
// count from open_panel, not from the scene load.
class LevelWinTest : public testing::AdsFixture {
  protected:
    LevelWinTest() {
        add_scene("Win", [this](Scene& scene) {
            scene.create_object("Ads").add_component<InitializeAds>();
            SceneObject& panel = scene.create_object("LevelComplete");
            panel.set_active(false);
            auto& placement = panel.add_component<LevelWinInterstitial>();
            // The middle slot is an empty handle, which the placement has to skip when it switches
            // its buttons. That is why buttons_on and buttons_off read slots 0 and 2 alone.
            placement.btns = {&panel.add_child("Next").add_component<UiButton>(),
                              Handle<UiButton>(),
                              &panel.add_child("Menu").add_component<UiButton>()};
            // The counters outlive the fixture: unloading the scene at the end still deactivates.
            placement.nativeadsload.add([loaded = loaded_] { ++*loaded; });
            placement.disableEvent.add([disabled = disabled_] { ++*disabled; });
        });
    }

    // Three seconds pass at normal speed before the panel appears. From then on the time scale is
    // 0, so the sequence must wait on unscaled time or it would hang at its first wait.
    void open_panel() {
        (void)engine_.scenes().load_now("Win");
        advance(3.0);
        // The race stops game time under its level-complete panel.
        engine_.time().set_time_scale(0.0);
        panel().set_active(true);
    }
    SceneObject& panel() { return *active_scene().find("LevelComplete"); }
    bool buttons_on() {
        auto& btns = panel().get_component<LevelWinInterstitial>()->btns;
        return btns[0]->interactable && btns[2]->interactable;
    }
    // Not the negation of buttons_on: with one button on and the other off both return false, so a
    // half-switched panel fails either check.
    bool buttons_off() {
        auto& btns = panel().get_component<LevelWinInterstitial>()->btns;
        return !btns[0]->interactable && !btns[2]->interactable;
    }

    // The callbacks hold copies of these pointers because this class's members are destroyed
    // before the inherited engine, whose scene can still raise disableEvent afterwards.
    std::shared_ptr<int> loaded_ = std::make_shared<int>(0);
    std::shared_ptr<int> disabled_ = std::make_shared<int>(0);
};

TEST_F(LevelWinTest, ShowsTheSecondInterstitialBehindTheLoadingScreenOver7Seconds) {
    open_panel();
    EXPECT_TRUE(buttons_off());
    // Samples lie 0.1 s to either side of each change: 2.9 and 3.1 s for the loading screen, 4.9
    // and 5.1 s for the ad, 6.9 and 7.1 s for the end.
    advance(2.9);
    EXPECT_FALSE(loading_screen().active_self());
    advance(0.2);
    EXPECT_TRUE(loading_screen().active_self());
    EXPECT_EQ(loading_label(), "Advertisment Loading ......") << "the label is left alone";
    advance(1.8);
    EXPECT_FALSE(full_screen_up());
    advance(0.2);
    ASSERT_TRUE(full_screen_up());
    EXPECT_EQ(sdk_->screen().full_screen->ad_unit_id, kInterstitial2Unit);
    advance(1.8);
    EXPECT_TRUE(loading_screen().active_self());
    EXPECT_TRUE(buttons_off());
    EXPECT_EQ(*loaded_, 0);
    advance(0.2);
    EXPECT_FALSE(loading_screen().active_self());
    EXPECT_TRUE(buttons_on());
    EXPECT_EQ(*loaded_, 1);
}

TEST_F(LevelWinTest, WithoutNetworkTheButtonsComeBackAfterTheWaitAlone) {
    open_panel();
    // The connection drops when the panel is already active, so this passes only if the sequence
    // reads reachability later than its activation.
    device_->set_reachability(NetworkReachability::kNotReachable);
    bool screen_seen = false;
    for (int i = 0; i < 190; ++i) {
        advance(kFrame);
        // Looking after each frame catches a loading screen that shows for a single frame, which
        // one check at the end would miss.
        screen_seen = screen_seen || loading_screen().active_self();
        if (i == 170) {
            EXPECT_TRUE(buttons_off());
        }
    }
    EXPECT_TRUE(buttons_on());
    EXPECT_EQ(*loaded_, 1);
    EXPECT_FALSE(screen_seen);
}

TEST_F(LevelWinTest, HidingThePanelMidwayStopsTheSequenceWhereItIs) {
    open_panel();
    advance(4.0);
    ASSERT_TRUE(loading_screen().active_self());
    panel().set_active(false);
    EXPECT_EQ(*disabled_, 1);

    // 4 + 5 = 9 s is past the 7 s end, so a sequence still running would have shown its ad and
    // finished by now.
    advance(5.0);
    EXPECT_FALSE(full_screen_up());
    EXPECT_TRUE(loading_screen().active_self()) << "not hidden by the stopped sequence";
    EXPECT_TRUE(buttons_off());
    EXPECT_EQ(*loaded_, 0);

    // The second activation has to run a sequence to its end, so the wait is the full 7.1 s. A
    // count of 1 shows that the stopped run added nothing.
    panel().set_active(true);
    advance(7.1);
    EXPECT_TRUE(buttons_on());
    EXPECT_EQ(*loaded_, 1);
}

class WatchVideoTest : public testing::AdsFixture {
  protected:
    WatchVideoTest() {
        add_scene("Garage", [](Scene& scene) {
            scene.create_object("Ads").add_component<InitializeAds>();
            scene.create_object("Unlock").add_component<TextLabel>().text = "locked";
            for (const char* name : {"Car2", "Car3"}) {
                SceneObject& button = scene.create_object(name);
                button.add_component<UiButton>();
                button.add_component<WatchVideo>();
            }
        });
    }

    // The bindings need the live objects of the loaded scene, so they are added after the load.
    // For the same reason press and unlocked may be called only once the garage is open.
    void open_garage() {
        (void)engine_.scenes().load_now("Garage");
        advance(3.0);
        // Each button's reward action sets the label to its car, through content bindings.
        for (const char* name : {"Car2", "Car3"}) {
            active_scene().find(name)->get_component<WatchVideo>()->RewadFunction.add_binding(
                {active_scene().find("Unlock"), "TextLabel", "SetText", std::string(name)});
        }
    }
    bool press(const char* name) {
        return active_scene().find(name)->get_component<UiButton>()->press();
    }
    const std::string& unlocked() {
        return active_scene().find("Unlock")->get_component<TextLabel>()->text;
    }
};

TEST_F(WatchVideoTest, APressRunsTheFlowAndTheRewardRunsTheButtonsAction) {
    open_garage();
    ASSERT_TRUE(press("Car2"));
    EXPECT_TRUE(loading_screen().active_self());
    advance(4.1);
    EXPECT_FALSE(loading_screen().active_self());
    // At 4.1 s the loading screen has gone but the reward is still to come. The label has changed
    // by 8.1 s, which ties the action to the reward and not to the press.
    EXPECT_EQ(unlocked(), "locked");
    advance(4.0);
    EXPECT_EQ(unlocked(), "Car2");
}

TEST_F(WatchVideoTest, TheLatestFlowsActionTakesTheNextReward) {
    open_garage();
    ASSERT_TRUE(press("Car2"));
    advance(1.0);
    ASSERT_TRUE(press("Car3"));
    advance(10.0);
    EXPECT_EQ(unlocked(), "Car3");
    // Had both actions run in turn, the label would still read Car3. The single reward line shows
    // that two presses earned one reward.
    EXPECT_EQ(log_.sink().count("User earned Reward ad reward: 10"), 1u);
}

TEST_F(WatchVideoTest, AWatchVideoWithoutAButtonSaysWhere) {
    add_scene("Broken",
              [](Scene& scene) { scene.create_object("Lonely").add_component<WatchVideo>(); });
    (void)engine_.scenes().load_now("Broken");
    frame();
    EXPECT_TRUE(log_.sink().contains(
        "WatchVideo on \"Lonely\": no WatchVideoButton is set and the object has no UiButton"));
}

class NativeBannerTest : public testing::AdsFixture {
  protected:
    NativeBannerTest() {
        add_scene("Panels", [](Scene& scene) {
            scene.create_object("Ads").add_component<InitializeAds>();
            for (auto [name, right] : {std::pair{"Left", false}, std::pair{"Right", true}}) {
                SceneObject& object = scene.create_object(name);
                object.set_active(false);
                object.add_component<NativeBanner>().bottomright = right;
            }
        });
    }
    SceneObject& placement(const char* name) { return *active_scene().find(name); }
};

TEST_F(NativeBannerTest, TheBackdropFollowsTheAnchorWhileTheViewKeepsItsOwn) {
    (void)engine_.scenes().load_now("Panels");
    advance(3.0);
    AdsController& ads = controller();
    // Clears the native view left from start-up, so that activating Left has to request a new one
    // and its anchor is known.
    ads.bannerViewNative->destroy();
    ads.bannerViewNative = nullptr;

    placement("Left").set_active(true);  // requests a native banner at bottom-left
    advance(1.0);
    placement("Left").set_active(false);
    placement("Left").set_active(true);
    ASSERT_EQ(sdk_->screen().banners.size(), 1u);
    EXPECT_EQ(sdk_->screen().banners[0].anchor, AdAnchor::kBottomLeft);

    placement("Right").set_active(true);
    frame();
    EXPECT_EQ(ads._NativeBannerPostions, AdAnchor::kBottomRight);
    EXPECT_EQ(sdk_->screen().banners[0].anchor, AdAnchor::kBottomLeft);
    ASSERT_EQ(painter_->last_pass().size(), 1u);
    // 150 + 930 = 1080 and 1155 + 765 = 1920, so the backdrop ends in the corner at (1080, 1920)
    // while the view is still at bottom-left.
    EXPECT_EQ(painter_->last_pass()[0].rect, (PixelRect{150, 1155, 930, 765}));
}

TEST_F(NativeBannerTest, AnyPlacementGoingAwayHidesTheNativeBanner) {
    (void)engine_.scenes().load_now("Panels");
    advance(3.0);
    placement("Left").set_active(true);
    placement("Right").set_active(true);
    ASSERT_EQ(sdk_->screen().banners[0].ad_unit_id, kNativeUnit);

    // Right is still active here, so placements are not counted: the first one to go takes the
    // native banner down, and the ordinary banner is what remains on screen.
    placement("Left").set_active(false);
    ASSERT_EQ(sdk_->screen().banners.size(), 1u);
    EXPECT_EQ(sdk_->screen().banners[0].ad_unit_id, kBannerUnit);
    EXPECT_FALSE(controller()._CPBannerAd->active_self());
    EXPECT_FALSE(controller()._CPNativeAd->active_self());
}

}  // namespace
}  // namespace lakerace
