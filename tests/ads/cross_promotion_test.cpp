// The cross-promotion panels: the rotation through the promoted games, and the store page of the
// game on show, opened only on the configured store host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "platform/device/store_link.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The helpers read the sprite now assigned to each panel, so a test sees which game is on show
// without touching the rotation's counter.
class CrossPromotionTest : public testing::AdsFixture {
  protected:
    // Tests that set configure_ must do so before calling this, since it starts the controller.
    void bring_up_offline() {
        // Without network the native placements show both panels and leave the banners be.
        device_->set_reachability(NetworkReachability::kNotReachable);
        bring_up();
    }
    std::string title() { return banner_panel().cptitle->sprite.path; }
    std::string tile() { return native_panel().ads->sprite.path; }
    std::vector<std::string> links() { return device_->opened_links(); }
};

// Both panels keep turning with game time stopped, which shows that the rotation counts real time.
TEST_F(CrossPromotionTest, PanelsRotateEvery3SecondsOfRealTime) {
    bring_up_offline();
    engine_.time().set_time_scale(0.0);
    controller().ShowBannerNative();

    EXPECT_EQ(title(), "cp/title0.png") << "the first game shows at once";
    // Sampled half-way through each game's 3 seconds.
    advance(1.5);
    std::vector<std::string> titles, tiles, third_images;
    // The samples at 1.5, 4.5, 7.5, 10.5 and 13.5 seconds fall in games 0, 1, 2, 0 and 1, so the
    // fourth one proves the wrap from the last game to the first.
    for (int i = 0; i < 5; ++i) {
        titles.push_back(title());
        tiles.push_back(tile());
        third_images.push_back(banner_panel().Image3->sprite.path);
        advance(3.0);
    }
    EXPECT_THAT(titles, ElementsAre("cp/title0.png", "cp/title1.png", "cp/title2.png",
                                    "cp/title0.png", "cp/title1.png"));
    EXPECT_THAT(tiles, ElementsAre("cp/tile0.png", "cp/tile1.png", "cp/tile2.png", "cp/tile0.png",
                                   "cp/tile1.png"));
    EXPECT_THAT(third_images, ElementsAre("cp/shot0c.png", "cp/shot1c.png", "cp/shot2c.png",
                                          "cp/shot0c.png", "cp/shot1c.png"));
}

TEST_F(CrossPromotionTest, ASingleGameStaysOnShow) {
    configure_ = [](AdsController& ads) {
        // With one game left, each step of the rotation must come back to index 0 and not run past
        // the end of the list.
        ads._CPNativeAd->get_component<NativeCp>()->native.resize(1);
    };
    bring_up_offline();
    controller().ShowCPNative(true);
    advance(10.0);
    EXPECT_EQ(tile(), "cp/tile0.png");
    EXPECT_EQ(native_panel().cpcount, 0);
}

// Deactivating stops the rotation but keeps its index; it is the next activation that goes back to
// the first game.
TEST_F(CrossPromotionTest, EachActivationStartsFromTheFirstGame) {
    bring_up_offline();
    controller().ShowBannerCp(true);
    // The changes at 3 and 6 seconds have passed, so the third game, index 2, is on show.
    advance(7.0);
    ASSERT_EQ(banner_panel().cpcount, 2);
    controller().ShowBannerCp(false);
    EXPECT_EQ(banner_panel().cpcount, 2) << "kept while inactive";
    advance(5.0);
    EXPECT_EQ(title(), "cp/title2.png") << "the rotation stopped";

    controller().ShowBannerCp(true);
    EXPECT_EQ(title(), "cp/title0.png");
    EXPECT_EQ(banner_panel().cpcount, 0);
}

TEST_F(CrossPromotionTest, APressOpensTheStorePageOfTheGameOnShow) {
    bring_up_offline();
    controller().ShowBannerNative();
    // One change has happened, at 3 seconds, so both panels are on the second game and must open
    // its page, not the first one's.
    advance(4.0);
    banner_panel().GameOpenLink();
    native_panel().GameOpenLink();
    EXPECT_THAT(links(),
                ElementsAre("https://store.example.com/store/apps/details?id=com.example.game1",
                            "https://store.example.com/store/apps/details?id=com.example.game1"));
}

// Runs online, unlike its neighbours, because there must be an SDK banner for the panel to
// displace.
TEST_F(CrossPromotionTest, ActivatingTheBannerPanelMakesRoomWhenAdsAreAllowed) {
    bring_up();
    ASSERT_EQ(sdk_->screen().banners.size(), 1u);
    controller().ShowBannerCp(true);
    EXPECT_TRUE(sdk_->screen().banners.empty());
    EXPECT_FALSE(controller().showBannerAdBG);
}

// With no games to choose from, activation, rotation and a press must each do without indexing the
// list.
TEST_F(CrossPromotionTest, AnEmptyListShowsNothingAndOpensNothing) {
    configure_ = [](AdsController& ads) {
        ads._CPBannerAd->get_component<BannerCp>()->banner.clear();
    };
    bring_up_offline();
    controller().ShowBannerCp(true);
    advance(4.0);
    banner_panel().GameOpenLink();
    EXPECT_EQ(title(), "");
    EXPECT_TRUE(links().empty());
    // Two lines in all for the activation, the wait and the press, so the message is not repeated
    // with each rotation step.
    EXPECT_EQ(log_.sink().count("BannerCp on \"AdsController/CPBanner\": the list of promoted "
                                "games is empty"),
              2u);
}

// One link attempt: the host and identifier given, and either the exact link expected or the
// reason for refusal.
struct StoreLinkCase {
    const char* name;
    const char* host;
    const char* app_id;
    const char* opened;  // nullptr: refused
    // Compared only for refused cases, as a part of the message, so it is empty where a link is
    // opened.
    const char* reason;
};

// Needs no engine or controller, since open_store_page works on the device it is given.
class StoreLinkTest : public ::testing::TestWithParam<StoreLinkCase> {};

TEST_P(StoreLinkTest, OnlyHttpsLinksToTheConfiguredHostAreOpened) {
    const StoreLinkCase& c = GetParam();
    FakeDeviceServices device;
    Status status = open_store_page(device, c.host, StorePage::kDetails, c.app_id);
    if (c.opened) {
        EXPECT_TRUE(status.ok()) << status.message();
        EXPECT_THAT(device.opened_links(), ElementsAre(c.opened));
    } else {
        EXPECT_FALSE(status.ok());
        EXPECT_THAT(status.message(), HasSubstr(c.reason));
        // A refusal must come before the device is called, not merely be reported after the link
        // has opened.
        EXPECT_TRUE(device.opened_links().empty());
    }
}

// The two arguments are treated differently. An odd identifier is escaped and still opened, so an
// ampersand becomes %26 and cannot start a second query key. A host with a user part or a path, or
// an empty one, is refused, because it decides where the link leads.
INSTANTIATE_TEST_SUITE_P(
    Links, StoreLinkTest,
    ::testing::Values(
        StoreLinkCase{"Plain", "play.example.com", "com.maker.game",
                      "https://play.example.com/store/apps/details?id=com.maker.game", ""},
        // Escaped, the identifier adds no query key, path or fragment, as the menu's links.
        StoreLinkCase{"IdentifierEscaped", "play.example.com", "com.x&id=other#frag",
                      "https://play.example.com/store/apps/details?id=com.x%26id%3Dother%23frag",
                      ""},
        StoreLinkCase{"IdentifierWithAHostEscaped", "play.example.com", "a/@evil.com",
                      "https://play.example.com/store/apps/details?id=a%2F%40evil.com", ""},
        StoreLinkCase{"HostWithUser", "user@evil.com", "g", nullptr, "not a plain host name"},
        StoreLinkCase{"HostWithPath", "evil.com/x", "g", nullptr, "not a plain host name"},
        StoreLinkCase{"NoHost", "", "g", nullptr, "not a plain host name"},
        StoreLinkCase{"SpaceInIdentifier", "play.example.com", "a b",
                      "https://play.example.com/store/apps/details?id=a%20b", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The port makes the host more than a plain name. The panel passes the refusal on to the log with
// its own type and object path, so the wrongly configured panel can be found.
TEST_F(CrossPromotionTest, ARefusedLinkIsLoggedWithThePanel) {
    configure_ = [](AdsController& ads) {
        ads._CPNativeAd->get_component<NativeCp>()->store_host = "evil.com:8080";
    };
    bring_up_offline();
    controller().ShowCPNative(true);
    native_panel().GameOpenLink();
    EXPECT_TRUE(links().empty());
    EXPECT_EQ(log_.sink().count("NativeCp on \"AdsController/CPNative\": the store host "
                                "\"evil.com:8080\" is not a plain host name; no store page is "
                                "opened"),
              1u);
}

}  // namespace
}  // namespace lakerace
