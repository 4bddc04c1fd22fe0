// The advertising controller's life: one instance for the run, start-up (test units, the device
// rule, the ads-removed key, the SDK's initialisation) and the staged first requests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;

class AdsControllerTest : public testing::AdsFixture {
  protected:
    // A complete start-up logs the line twice, once on each thread, so 2 means one initialisation
    // and 4 would mean two.
    int initialisation_lines() {
        return static_cast<int>(log_.sink().count("Initialization complete."));
    }
};

// The controller lives in the persistent scene, so loading Race and then Menu neither destroys it
// nor starts the SDK again.
TEST_F(AdsControllerTest, OneControllerServesEveryScene) {
    AdsController& first = bring_up();
    EXPECT_EQ(&first.object().scene(), &engine_.scenes().persistent());
    EXPECT_TRUE(first.isAdsSdkInitialized);

    (void)engine_.scenes().load_now("Race");
    advance(1.0);
    (void)engine_.scenes().load_now("Menu");
    advance(1.0);

    EXPECT_EQ(AdsController::Instance(engine_), &first);
    int controllers = 0;
    // Visits the objects of the loaded scenes, so a duplicate would be counted wherever it had
    // been created.
    engine_.scenes().for_each_object([&](SceneObject& object) {
        controllers += object.get_component<AdsController>() != nullptr;
    });
    EXPECT_EQ(controllers, 1);
    // Logged on the SDK's thread and again on the main thread, for the one initialisation.
    EXPECT_EQ(initialisation_lines(), 2);
}

// The object added by the new scene goes away whole, not just its component, and the first
// controller stays the instance without initialising again.
TEST_F(AdsControllerTest, ASecondControllerDestroysItselfOnCreation) {
    AdsController& first = bring_up();
    add_scene("WithController",
              [](Scene& scene) { scene.create_object("StrayAds").add_component<AdsController>(); });
    (void)engine_.scenes().load_now("WithController");
    advance(1.0);

    EXPECT_EQ(active_scene().find("StrayAds"), nullptr);
    EXPECT_EQ(AdsController::Instance(engine_), &first);
    EXPECT_EQ(initialisation_lines(), 2);
}

TEST_F(AdsControllerTest, AControllerRegisteredBeforeItsCreationStaysInCharge) {
    // The placement's creation looks the controller up before the controller's own creation
    // has run; that controller must not then destroy itself as a duplicate.
    add_scene("PlacedController", [](Scene& scene) {
        // The order matters: the placement is created first, so its lookup finds a controller
        // whose own creation is still to come.
        scene.create_object("Placement").add_component<InitializeAds>();
        scene.create_object("PlacedAds").add_component<AdsController>();
    });
    (void)engine_.scenes().load_now("PlacedController");
    advance(1.0);

    SceneObject* placed = engine_.scenes().persistent().find("PlacedAds");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(AdsController::Instance(engine_), placed->get_component<AdsController>());
    // The placed object keeps its own name, so an object named AdsController would be one built
    // from the template.
    EXPECT_EQ(engine_.scenes().persistent().find("AdsController"), nullptr)
        << "no controller is made from the template";
}

TEST_F(AdsControllerTest, InstanceIsEmptyWhenTheTemplateCannotBeMade) {
    add_scene("NoTemplate", {});
    // Replaces the template with one that creates no object, so the lookup has nothing to take a
    // controller from.
    source_->add_template(AdsController::kTemplateName, [](Scene&) {});
    (void)engine_.scenes().load_now("NoTemplate");
    EXPECT_EQ(AdsController::Instance(engine_), nullptr);
}

// One device and the verdict expected for it; the name becomes the test's suffix.
struct ExclusionCase {
    const char* name;
    int api_level;
    const char* model;
    int memory_mb;
    bool excluded;
};

// Derives from AdsControllerTest to use the same start-up, adding only the parameter.
class DeviceExclusionTest : public AdsControllerTest,
                            public ::testing::WithParamInterface<ExclusionCase> {};

// A device is excluded when its level is 27 and it is either listed or short of memory. On level
// 27, 512 MB is too little and 600 MB is enough.
TEST_P(DeviceExclusionTest, AdsAreOffOnlyOnLevel27DevicesListedOrShortOfMemory) {
    const ExclusionCase& c = GetParam();
    // Runs before the controller starts, so the list is in place when the device rule is applied.
    configure_ = [](AdsController& ads) { ads.excluded_devices = {"Phone X1", "Tab Y2"}; };
    device_->set_api_level(c.api_level);
    device_->set_device_model(c.model);
    device_->set_system_memory_mb(c.memory_mb);

    AdsController& ads = bring_up();

    EXPECT_EQ(ads._API_Level, std::to_string(c.api_level));
    EXPECT_EQ(ads.DeviceModel, c.model);
    // The flag is true when ads are allowed, the opposite of the case's excluded.
    EXPECT_EQ(ads.DeviceInculdeExculde_Flag, !c.excluded);
    // An excluded device requests nothing.
    EXPECT_EQ(static_cast<bool>(ads.bannerView), !c.excluded);
}

// Each case changes what decides the outcome: level 28 passes though listed and at 512 MB, a
// listed model fails even with 2048 MB, and the same model in lower case does not match the list.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceExclusionTest,
    ::testing::Values(ExclusionCase{"Level27LowMemoryUnlisted", 27, "Other", 512, true},
                      ExclusionCase{"Level28Listed", 28, "Phone X1", 512, false},
                      ExclusionCase{"Level27ListedPlentyOfMemory", 27, "Tab Y2", 2048, true},
                      ExclusionCase{"Level27At600Mb", 27, "Other", 600, false},
                      ExclusionCase{"Level27ListedInOtherCase", 27, "phone x1", 2048, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsControllerTest, TestModeUsesTheTestUnitsAndNeverReadsTheApiLevel) {
    configure_ = [](AdsController& ads) { ads.TestAD = true; };
    // A read would fail here and leave ads off, so a start-up that completes shows that none was
    // made.
    device_->fail_api_level_read("no bridge here");
    // Low enough to exclude a level 27 device, but with the level left empty the rule does not
    // apply.
    device_->set_system_memory_mb(256);

    AdsController& ads = bring_up();

    EXPECT_EQ(ads.BannerID, kTestBannerAdUnit);
    EXPECT_EQ(ads.NativeBannerID, kTestBannerAdUnit);
    EXPECT_EQ(ads.Interstitial1ID, kTestInterstitialAdUnit);
    EXPECT_EQ(ads.Interstitial2ID, kTestInterstitialAdUnit);
    EXPECT_EQ(ads.RewardedVideoID, kTestRewardedAdUnit);
    EXPECT_EQ(ads._API_Level, "");
    EXPECT_TRUE(ads.DeviceInculdeExculde_Flag);
    EXPECT_TRUE(ads.interstitial1->is_loaded()) << "test units always fill";
}

// Test mode skips reading the level but does not clear it. A level of 27 already in the field
// still meets the device rule, and 256 MB then excludes the device.
TEST_F(AdsControllerTest, TestModeKeepsAStoredLevel27) {
    configure_ = [](AdsController& ads) {
        ads.TestAD = true;
        ads._API_Level = "27";
    };
    device_->set_system_memory_mb(256);
    EXPECT_FALSE(bring_up().DeviceInculdeExculde_Flag);
}

// The failed read ends start-up before the ads-removed key is created and before the SDK is
// initialised.
TEST_F(AdsControllerTest, AnUnreadableApiLevelLeavesAdsOffForTheRun) {
    device_->fail_api_level_read("bridge down");

    AdsController& ads = bring_up();
    advance(5.0);

    EXPECT_FALSE(ads.isAdsSdkInitialized);
    // Still true because the device rule was never reached, so this flag alone does not mean that
    // ads are running.
    EXPECT_TRUE(ads.DeviceInculdeExculde_Flag);
    EXPECT_FALSE(prefs_->has_key(prefs_key::kIsAdsPlay));
    EXPECT_EQ(device_->open_java_classes(), 0) << "the class handle is released";
    EXPECT_EQ(initialisation_lines(), 0);
    // The failure is reported once, at info level, and nothing else is logged over the 5 seconds.
    ASSERT_EQ(log_.sink().lines().size(), 1u);
    EXPECT_EQ(log_.sink().lines()[0].level, LogLevel::kInfo);
    EXPECT_THAT(log_.sink().lines()[0].text, ::testing::HasSubstr("bridge down"));
}

// The missing key is created with 0, which means ads are not removed.
TEST_F(AdsControllerTest, StartUpCreatesTheAdsRemovedKeyOnlyWhenMissing) {
    bring_up();
    EXPECT_TRUE(prefs_->has_key(prefs_key::kIsAdsPlay));
    EXPECT_EQ(ads_play(), 0);
}

TEST_F(AdsControllerTest, AStoredAdsRemovedFlagIsKept) {
    // Stored before start-up, which must find the key and leave its value alone.
    prefs_->set_int(prefs_key::kIsAdsPlay, 1);
    AdsController& ads = bring_up();
    EXPECT_EQ(ads_play(), 1);
    EXPECT_TRUE(ads.IsAdsRemove());
    // Removing ads does not stop the requests.
    EXPECT_TRUE(ads.bannerView);
    EXPECT_TRUE(ads.bannerViewNative);
}

TEST_F(AdsControllerTest, InternetIsAvailableOverMobileDataOrALocalNetwork) {
    AdsController& ads = bring_up();
    // Of the values tried, 1 and 2 count as a connection. The 7 checks that an unknown value is
    // taken as offline, not as anything other than 0.
    for (auto [reachability, available] :
         {std::pair{0, false}, std::pair{1, true}, std::pair{2, true}, std::pair{7, false}}) {
        device_->set_reachability(static_cast<NetworkReachability>(reachability));
        EXPECT_EQ(ads.IsInternetAvailable(), available) << "reachability " << reachability;
    }
}

TEST_F(AdsControllerTest, InitialisationIsPostedToTheMainThread) {
    // Holds the SDK's answer back until initialize_now, so the test decides when it arrives.
    control_.initialize_never();
    (void)engine_.scenes().load_now("Menu");
    advance(1.0);
    AdsController& ads = controller();
    EXPECT_FALSE(ads.isAdsSdkInitialized);

    control_.initialize_now();
    // Delivers the answer on the SDK's side without running an engine frame, which is why one line
    // is logged and the flag has not changed.
    control_.advance(0.0);
    EXPECT_EQ(initialisation_lines(), 1) << "logged on the SDK's thread";
    EXPECT_FALSE(ads.isAdsSdkInitialized) << "game state waits for the main thread";
    // Runs the work posted to the main thread, which logs the second line and sets the flag.
    frame();
    EXPECT_EQ(initialisation_lines(), 2);
    EXPECT_TRUE(ads.isAdsSdkInitialized);
}

TEST_F(AdsControllerTest, StagedRequestsWaitWhileGameTimeIsStopped) {
    (void)engine_.scenes().load_now("Menu");
    engine_.time().set_time_scale(0.0);
    // Initialisation completes with game time stopped, but the waits between requests count game
    // time and do not move.
    advance(3.0);
    AdsController& ads = controller();
    ASSERT_TRUE(ads.isAdsSdkInitialized);
    EXPECT_FALSE(ads.bannerView);

    engine_.time().set_time_scale(1.0);
    // One request every 0.3 s of game time, in this order; sampled between requests.
    advance(0.15);
    std::vector<std::vector<bool>> slots;
    // The samples fall at 0.45, 0.75, 1.05, 1.35 and 1.65 seconds, each midway between requests
    // due at 0.3, 0.6, 0.9, 1.2 and 1.5, so small timing differences do not change what is seen.
    for (int step = 0; step < 5; ++step) {
        advance(0.3);
        slots.push_back({static_cast<bool>(ads.bannerView), static_cast<bool>(ads.interstitial1),
                         static_cast<bool>(ads.interstitial2), static_cast<bool>(ads.rewardedAd),
                         static_cast<bool>(ads.bannerViewNative)});
    }
    EXPECT_THAT(slots, ElementsAre(std::vector<bool>{true, false, false, false, false},
                                   std::vector<bool>{true, true, false, false, false},
                                   std::vector<bool>{true, true, true, false, false},
                                   std::vector<bool>{true, true, true, true, false},
                                   std::vector<bool>{true, true, true, true, true}));
}

// After start-up there is one banner on the screen although two were requested; the native one
// stays off until a placement asks for it.
TEST_F(AdsControllerTest, StagedRequestsEndByShowingTheStandardBanner) {
    bring_up();
    ScreenState screen = sdk_->screen();
    ASSERT_EQ(screen.banners.size(), 1u);
    EXPECT_EQ(screen.banners[0].ad_unit_id, kBannerUnit);
    EXPECT_EQ(screen.banners[0].anchor, AdAnchor::kBottom);
    EXPECT_TRUE(screen.banners[0].has_ad);
    EXPECT_TRUE(controller().showBannerAdBG);
    // The cross-promotion panel stands in for a missing banner, so it must be inactive while the
    // SDK's banner is up.
    EXPECT_FALSE(controller()._CPBannerAd->active_self());
}

// Two things must hold without the SDK: the slots stay empty even when placements ask, and the
// panels fill the places of both banners.
TEST_F(AdsControllerTest, WithoutTheSdkNoAdIsRequestedAndPlacementsShowCrossPromotion) {
    control_.initialize_never();
    AdsController& ads = bring_up();
    ads.ShowBannerNative();
    ads.ShowInterstitial1();

    EXPECT_FALSE(ads.bannerView);
    EXPECT_FALSE(ads.interstitial1);
    EXPECT_TRUE(ads._CPBannerAd->active_self());
    EXPECT_TRUE(ads._CPNativeAd->active_self());
    // The show call stops before it looks at the slot, so it neither logs a miss nor sends a
    // request.
    EXPECT_FALSE(log_.sink().contains("Interstitial ad is not ready yet."));
}

}  // namespace
}  // namespace lakerace
