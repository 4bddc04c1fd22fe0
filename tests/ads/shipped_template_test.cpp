// The controller's template as the game ships it (content/templates/AdsController.json): it reads
// cleanly and makes a controller that runs, with its loading screen and both panels wired.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "platform/content/content_loader.h"
#include "platform/ui/ui_button.h"

namespace lakerace {
namespace {

// Puts the shipped file under the template name the fixture uses, so the fixture's own methods run
// against the game's content. The file is read when the controller is made, not in the
// constructor, so errors_ has meaning only after bring_up().
class ShippedTemplateTest : public testing::AdsFixture {
  protected:
    ShippedTemplateTest() {
        // The base constructor has already added a template by this name; the tests count on this
        // later one taking its place.
        source_->add_template(AdsController::kTemplateName, [this](Scene& staging) {
            errors_ = loader_.read_file(
                std::filesystem::path(LAKERACE_CONTENT_DIR) / "templates" / "AdsController.json",
                staging);
        });
    }

    std::string errors() {
        std::string text;
        for (const ContentError& error : errors_)
            text += error.to_string() + "\n";
        return text;
    }

    ContentLoader loader_{LAKERACE_CONTENT_DIR};
    std::vector<ContentError> errors_;
};

TEST_F(ShippedTemplateTest, MakesAControllerOnTheTestUnitsWithItsScreenAndPanels) {
    AdsController& ads = bring_up();
    ASSERT_TRUE(errors_.empty()) << errors();

    EXPECT_EQ(ads.BannerID, kTestBannerAdUnit);
    EXPECT_EQ(ads.RewardedVideoID, kTestRewardedAdUnit);
    EXPECT_TRUE(ads.interstitial2->is_loaded());
    ASSERT_EQ(painter_->last_pass().size(), 1u);
    EXPECT_EQ(painter_->last_pass()[0].texture.path, "ads/backdrop.png");

    // An empty hook will do, as only the label is checked; the text has to change within the call,
    // with no frame between.
    ads.WatchVideoFunc(EventHook());
    EXPECT_EQ(loading_label(), "Rewarded Video Loading Please Wait 3 Sec...");
}

TEST_F(ShippedTemplateTest, APressOnEitherPanelOpensTheStorePageOfTheGameOnShow) {
    device_->set_reachability(NetworkReachability::kNotReachable);
    AdsController& ads = bring_up();
    ASSERT_TRUE(errors_.empty()) << errors();
    ads.ShowBannerNative();
    advance(4.0);
    EXPECT_EQ(native_panel().ads->sprite.path, "ads/promo/harbour_drift_tile.png");

    // Goes through the shipped buttons rather than calling GameOpenLink(), so a missing binding in
    // the file fails here.
    ASSERT_TRUE(ads._CPBannerAd->get_component<UiButton>()->press());
    ASSERT_TRUE(ads._CPNativeAd->get_component<UiButton>()->press());
    EXPECT_THAT(device_->opened_links(),
                ::testing::Each("https://play.google.com/store/apps/details?id="
                                "com.lakerace.promo.harbourdrift"));
    // Each also matches an empty list, so the count is what proves that both presses opened a
    // page.
    EXPECT_EQ(device_->opened_links().size(), 2u);
}

}  // namespace
}  // namespace lakerace
