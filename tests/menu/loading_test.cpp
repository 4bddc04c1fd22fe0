// The menu flow: the title and start panels, the return to mode selection, the ways to the
// garage and the race with and without an interstitial, the stored choices and the store links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_fixture.h"
#include "menu/back_buttons.h"
#include "menu/loading.h"
#include "menu/menu_types.h"
#include "platform/core/type_registry.h"

namespace lakerace {
namespace {

// The fixture's frame step.
constexpr double kFrame = 1.0 / 60.0;

// The menu with every panel authored shown (so the start must hide what it should), and the
// ads controller brought up by the scene as the game's menu does.
class LoadingTest : public testing::AdsFixture {
  protected:
    // The garage and the race are empty because the tests check only the name of the scene they
    // arrive in.
    LoadingTest() {
        register_menu_types(type_registry());
        add_scene("Loadingscene", [this](Scene& scene) { build_menu(scene); });
        add_scene("garage", {});
        add_scene("race_track_lake", {});
    }

    // Runs on each load of the menu, so loading_ points into the latest one, with_controller_
    // takes effect at the next load, and fields a test changed are back to these values.
    void build_menu(Scene& scene) {
        if (with_controller_)
            scene.create_object("Ads").add_component<InitializeAds>();
        SceneObject& menu = scene.create_object("Menu");
        Loading& loading = menu.add_component<Loading>();
        loading.loading = &scene.create_object("Title");
        loading.GameStart = &scene.create_object("GameStart");
        loading.ModePanel = &scene.create_object("ModePanel");
        loading.LevelPanel = &scene.create_object("LevelPanel");
        SceneObject& screen = scene.create_object("LoadingScreen");
        // The one panel authored hidden, so that finding it shown later proves that a way out put
        // it up.
        screen.set_active(false);
        loading.loadingscreen = &screen;
        loading.store_host = kStoreHost;
        loading.developer_name = "Lake Works & Co";
        loading.package_id = "com.example.lakerace";
        loading_ = &loading;
    }

    // Loads the scene without running a frame. Callers run one afterwards so that Loading has
    // started before they look at the panels or press anything.
    void open_menu() { ASSERT_TRUE(engine_.scenes().load_now(scene_name::kMenu).ok()); }

    // The menu with an ad ready to show: the SDK is up and its first interstitial loaded.
    void open_menu_with_ad() {
        // The interstitial is checked before the menu opens: without a loaded one the ways out
        // switch at once, and a test of the waits would fail for a misleading reason.
        bring_up();
        ASSERT_TRUE(controller().interstitial1->is_loaded());
        open_menu();
        advance(kFrame);
    }

    // Goes through the type registry, as a button bound in content does, so an operation that is
    // not registered under this name fails too.
    void press(const char* operation) {
        ASSERT_TRUE(type_registry().invoke(*loading_, operation).ok()) << operation;
    }

    // Reads the panel's own flag, which hidden parents do not change.
    bool shown(const Handle<SceneObject>& panel) const { return panel->active_self(); }
    // This is the ad controller's screen, not the menu's loadingscreen. The check of _instance
    // comes first so that loading_screen() is not reached when there is no controller.
    bool ad_screen_shown() { return AdsController::_instance && loading_screen().active_self(); }
    std::string scene() { return active_scene().name(); }

    // Read by build_menu, so it has to be set before open_menu.
    bool with_controller_ = true;
    Loading* loading_ = nullptr;
};

TEST_F(LoadingTest, AFreshArrivalShowsTheTitleAloneForSixSecondsThenTheStartPanelOverIt) {
    open_menu();
    frame();
    EXPECT_TRUE(shown(loading_->loading));
    EXPECT_FALSE(shown(loading_->GameStart));
    EXPECT_FALSE(shown(loading_->ModePanel));
    EXPECT_FALSE(shown(loading_->LevelPanel));
    EXPECT_TRUE(device_->screen_kept_awake());

    // Stops one frame short of the title time: at 60 frames a second, 359 of the 360 frames in six
    // seconds. The two frames after it cross the limit with one to spare for rounding.
    run_for(Loading::kTitleTime - kFrame);
    EXPECT_FALSE(shown(loading_->GameStart));
    frames(2);
    EXPECT_TRUE(shown(loading_->GameStart));
    EXPECT_TRUE(shown(loading_->loading)) << "the title stays under the start panel";
    EXPECT_FALSE(shown(loading_->ModePanel));
}

TEST_F(LoadingTest, TheTitleCountsGameTime) {
    open_menu();
    frame();
    // With the scale at 0, more than the whole title time passes without the start panel. None of
    // it counts, so a full title time is run again once the scale is back at 1.
    engine_.time().set_time_scale(0.0);
    run_for(Loading::kTitleTime + 1.0);
    EXPECT_FALSE(shown(loading_->GameStart));
    engine_.time().set_time_scale(1.0);
    run_for(Loading::kTitleTime);
    EXPECT_TRUE(shown(loading_->GameStart));
}

TEST_F(LoadingTest, AReturnFromTheGarageConfirmOpensOnModeSelectionAndClearsTheFlag) {
    // Set before the load, because Loading reads it as it starts and clears it in the same visit.
    session().menu_opens_on_modes = 1;
    open_menu();
    frames(2);
    EXPECT_EQ(session().menu_opens_on_modes, 0);
    EXPECT_TRUE(shown(loading_->ModePanel));
    EXPECT_FALSE(shown(loading_->GameStart));
    EXPECT_FALSE(shown(loading_->loading));
    EXPECT_FALSE(shown(loading_->LevelPanel));
    EXPECT_TRUE(device_->screen_kept_awake());
    // Runs past the title time to catch a start panel that was scheduled in spite of the return.
    run_for(Loading::kTitleTime + 1.0);
    EXPECT_FALSE(shown(loading_->GameStart)) << "no start panel is scheduled on a return";

    // A later main-menu return lands on the title again.
    open_menu();
    frame();
    EXPECT_TRUE(shown(loading_->loading));
    EXPECT_FALSE(shown(loading_->ModePanel));
}

// The way out has two waits of kAdWait, 2 s each: the first ends with the interstitial, the second
// with the scene switch. Counted from the press, the advances stop one frame before 2 s, two
// frames after it, two frames before 4 s and two frames after that.
TEST_F(LoadingTest,
       WithAnAdTheWayOutShowsTheAdScreenAndTheInterstitialThenSwitchesAfterFourSeconds) {
    struct Case {
        const char* operation;
        std::string_view scene;
        bool loadingscreen_shown;  // the race way shows the menu's own loading screen first
    };
    for (const Case& c : {Case{"gameStart", scene_name::kGarage, false},
                          Case{"freeMode", scene_name::kRace, true}}) {
        SCOPED_TRACE(c.operation);
        open_menu_with_ad();
        // Hidden by hand because the title is still up after a fresh start; the garage way shows
        // it again as its cover, and that could not be seen otherwise.
        loading_->loading->set_active(false);
        // Real-time waits: a stopped game does not hold the menu up.
        engine_.time().set_time_scale(0.0);
        press(c.operation);
        EXPECT_TRUE(ad_screen_shown());
        EXPECT_EQ(shown(loading_->loadingscreen), c.loadingscreen_shown);
        // The switch is not even requested until the second wait is over, so the menu stays active
        // underneath.
        EXPECT_FALSE(engine_.scenes().switch_requested());

        // A frame or two either side: the waits end in the first frame at or past their time.
        advance(Loading::kAdWait - kFrame);
        EXPECT_FALSE(full_screen_up());
        advance(3 * kFrame);
        EXPECT_TRUE(full_screen_up()) << "the interstitial is asked for after 2 s";
        EXPECT_TRUE(ad_screen_shown());

        // The clock stands two frames past the first wait, so taking four frames off the second
        // leaves it two frames short of the switch.
        advance(Loading::kAdWait - 4 * kFrame);
        EXPECT_EQ(scene(), scene_name::kMenu);
        EXPECT_TRUE(ad_screen_shown());
        EXPECT_FALSE(shown(loading_->loading)) << "the title covers the garage way only at its end";
        advance(4 * kFrame);
        EXPECT_EQ(scene(), c.scene);
        // The ad screen goes away with the switch although the interstitial itself is still open;
        // it is closed a few lines further on.
        EXPECT_FALSE(ad_screen_shown());

        engine_.time().set_time_scale(1.0);
        // The interstitial outlasts the scene change. It is closed, and a second is allowed to
        // pass, because the next case again needs one that is loaded and not yet on show.
        ASSERT_TRUE(sdk_->close_full_screen_ad());
        advance(1.0);
    }
}

// Each of three reasons for having no ad is tried with each of three ways out, nine runs in all.
// None of them waits: the press requests the switch and the next frame carries it out.
TEST_F(LoadingTest, WithoutAnAdTheSwitchIsAskedForInTheFrameOfThePress) {
    struct Case {
        const char* name;
        bool controller;
        bool online;
        bool ads_removed;
    };
    // No controller last: from then on none can be made.
    const Case cases[] = {
        {"offline", true, false, false},
        {"ads removed", true, true, true},
        {"no controller", false, true, false},
    };
    struct Way {
        const char* operation;
        std::string_view scene;
        bool loadingscreen_shown;
    };
    // Level6 shows the menu's loading screen like freeMode, whereas Level2 to Level5 do not and
    // have a test of their own.
    const Way ways[] = {{"gameStart", scene_name::kGarage, false},
                        {"freeMode", scene_name::kRace, true},
                        {"Level6", scene_name::kRace, true}};
    for (const Case& c : cases) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + way.operation);
            with_controller_ = c.controller;
            if (!c.controller) {
                // Destroying the controller is not enough, since another could be made from its
                // template; the empty template below takes that away. In the later passes there is
                // nothing left to destroy, hence the check.
                if (AdsController* left = AdsController::find_existing(engine_))
                    left->object().destroy();
                source_->add_template(AdsController::kTemplateName, {});
            }
            // Reachability and the ads-removed flag are written in both directions on each pass,
            // so the offline state of the first case does not leak into the next.
            device_->set_reachability(c.online ? NetworkReachability::kViaLocalAreaNetwork
                                               : NetworkReachability::kNotReachable);
            prefs_->set_int(prefs_key::kIsAdsPlay, c.ads_removed ? 1 : 0);
            open_menu();
            frame();
            if (!c.controller) {
                ASSERT_EQ(AdsController::find_existing(engine_), nullptr);
            }
            // Starts from a hidden title, so that the check below tells the way that brings it
            // back from those that do not.
            loading_->loading->set_active(false);
            press(way.operation);
            EXPECT_TRUE(engine_.scenes().switch_requested());
            EXPECT_FALSE(ad_screen_shown());
            EXPECT_EQ(shown(loading_->loadingscreen), way.loadingscreen_shown);
            // One cover or the other is up, not both: the title on the way to the garage, the
            // loading screen on the way to the race.
            EXPECT_EQ(shown(loading_->loading), !way.loadingscreen_shown)
                << "the garage way shows the title as its cover";
            frame();
            EXPECT_EQ(scene(), way.scene);
            EXPECT_FALSE(full_screen_up());
        }
    }
}

TEST_F(LoadingTest, ModeAndLevelAreStoredEachOnItsOwn) {
    // With ads removed a press switches in the next frame, and the test needs no waits.
    prefs_->set_int(prefs_key::kIsAdsPlay, 1);
    prefs_->set_int(prefs_key::kLevel, 4);
    open_menu();
    frame();
    press("freeMode");
    EXPECT_EQ(prefs_->get_int(prefs_key::kMode), 1);
    EXPECT_EQ(prefs_->get_int(prefs_key::kLevel), 4) << "free mode leaves the level as it was";
    frame();
    ASSERT_EQ(scene(), scene_name::kRace);

    open_menu();
    frame();
    // A fresh arrival hides both panels. Showing one and hiding the other makes it visible that
    // ChampionMode changes the level panel alone.
    loading_->ModePanel->set_active(true);
    loading_->LevelPanel->set_active(false);
    press("ChampionMode");
    EXPECT_EQ(prefs_->get_int(prefs_key::kMode), 2);
    EXPECT_TRUE(shown(loading_->LevelPanel));
    EXPECT_TRUE(shown(loading_->ModePanel)) << "the mode panel is left as it is";
    EXPECT_FALSE(engine_.scenes().switch_requested());
    EXPECT_EQ(prefs_->get_int(prefs_key::kLevel), 4);

    // ChampionMode has just stored 2, so the value is moved to 1; a level button that wrote the
    // championship mode would now be noticed.
    prefs_->set_int(prefs_key::kMode, 1);
    press("Level3");
    EXPECT_EQ(prefs_->get_int(prefs_key::kMode), 1) << "a level button stores only the level";
}

// Level1 takes its number as an argument, unlike the other level operations, which have it in
// their names. Values outside the six levels, such as 0, -3 and 250, are stored as given and the
// race still opens.
TEST_F(LoadingTest, LevelOneStoresAnyNumberUnchecked) {
    prefs_->set_int(prefs_key::kIsAdsPlay, 1);
    for (int level : {1, 0, 7, -3, 250}) {
        SCOPED_TRACE(level);
        open_menu();
        frame();
        ASSERT_TRUE(type_registry().invoke(*loading_, "Level1", OpArg(level)).ok());
        EXPECT_EQ(prefs_->get_int(prefs_key::kLevel), level);
        EXPECT_TRUE(shown(loading_->loadingscreen));
        frame();
        EXPECT_EQ(scene(), scene_name::kRace);
    }
}

// These four store their level and switch in the next frame. They show neither the menu's loading
// screen nor the ad screen, and the loaded interstitial is left unused.
TEST_F(LoadingTest, LevelsTwoToFiveGoStraightToTheRaceEvenWithAnAdReady) {
    for (int level = 2; level <= 5; ++level) {
        SCOPED_TRACE(level);
        open_menu_with_ad();
        press(("Level" + std::to_string(level)).c_str());
        EXPECT_EQ(prefs_->get_int(prefs_key::kLevel), level);
        EXPECT_FALSE(shown(loading_->loadingscreen));
        EXPECT_FALSE(ad_screen_shown());
        advance(kFrame);
        EXPECT_EQ(scene(), scene_name::kRace);
        EXPECT_FALSE(full_screen_up());
    }
}

// The id is one query value, so a space becomes %20 and an ampersand %26. Left as it is, the
// ampersand would end the id and begin another parameter.
TEST_F(LoadingTest, TheStoreLinksGoToTheConfiguredHostWithTheIdEscaped) {
    open_menu();
    frame();
    press("Moregames");
    press("rateus");
    EXPECT_THAT(device_->opened_links(),
                ::testing::ElementsAre(
                    "https://store.example.com/store/apps/developer?id=Lake%20Works%20%26%20Co",
                    "https://store.example.com/store/apps/details?id=com.example.lakerace"));

    // An equals sign becomes %3D and a hash %23; an unescaped hash would cut the rest off as a
    // fragment. Dots, as in the package id above, stay as they are.
    loading_->package_id = "x&id=other#top";
    press("rateus");
    EXPECT_EQ(device_->opened_links().back(),
              "https://store.example.com/store/apps/details?id=x%26id%3Dother%23top");
}

TEST_F(LoadingTest, AStoreLinkWithABadHostOrNoIdOpensNothing) {
    struct Case {
        const char* host;
        const char* developer;
        const char* expected_log;
    };
    // In a URL the text before an @ is user information, so the first host is refused although it
    // ends in the right name. The last case has a good host and fails on the missing developer
    // name, with a message of its own.
    const Case cases[] = {
        {"evil.example@store.example.com", "Lake Works",
         "Loading on \"Menu\": the store host \"evil.example@store.example.com\" is not a plain "
         "host name; no store page is opened"},
        {"", "Lake Works",
         "Loading on \"Menu\": the store host \"\" is not a plain host name; no store page is "
         "opened"},
        {"store.example.com", "", "Loading on \"Menu\": developer_name is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected_log);
        open_menu();
        frame();
        // Set after the load, because build_menu fills these fields anew each time.
        loading_->store_host = c.host;
        loading_->developer_name = c.developer;
        press("Moregames");
        EXPECT_TRUE(device_->opened_links().empty());
        EXPECT_TRUE(log_.sink().contains(c.expected_log));
    }
}

}  // namespace
}  // namespace lakerace
