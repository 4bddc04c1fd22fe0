// The notice band's passing lines on the committed menu: a store link that cannot be opened is
// told, with the link, for a few seconds over whatever the window shows, and then goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content_setup.h"
#include "app/frontend/window_notices.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/device/fake_device_services.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/ui_button.h"
#include "state/names.h"
#include "support/engine_fixture.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Uses the real content with scripted device services and preferences held in memory, so presses
// go through the authored buttons and a test can make links fail on demand.
class WindowNoticesTest : public testing::EngineFixture {
  protected:
    WindowNoticesTest() {
        register_game_types(type_registry());
        engine_.services().provide<PrefsStore>(std::make_shared<MemoryPrefsStore>());
        install_platform_services(engine_, {.data_dir = {}, .offline = false, .scripted = true});
        // Load errors are kept instead of asserted, because fatal assertions cannot be used in a
        // constructor; the test checks that there are none before it loads the menu.
        content_errors_ = attach_content(engine_, default_content_dir());
    }

    void press(const std::string& path) {
        SceneObject* object = active_scene().find(path);
        // A failed ASSERT leaves only this helper: a missing path fails the test, but the caller
        // runs on.
        ASSERT_NE(object, nullptr) << path;
        object->get_component<UiButton>()->press();
        frame();
    }

    std::vector<ContentError> content_errors_;
};

TEST_F(WindowNoticesTest, AStoreLinkThatCannotBeOpenedIsToldForAFewSecondsAndThenGoes) {
    ASSERT_TRUE(content_errors_.empty()) << content_errors_.front().to_string();
    ASSERT_TRUE(engine_.scenes().load_now(scene_name::kMenu).ok());
    frame();
    FakeDeviceServices& device = engine_.services().get<FakeDeviceServices>();
    PassingNotices notices;

    press("Canvas/RateUs");
    // Time is passed in by hand, in seconds, so notices age without any waiting.
    notices.update(engine_, 0.0);
    EXPECT_TRUE(notices.on_show().empty()) << "a link that opened is told";

    // Links fail from here on with this reason, which the notice must repeat word for word.
    device.fail_links("no web browser here");
    press("Canvas/RateUs");
    notices.update(engine_, 1.0);
    const auto rate_us = AllOf(StartsWith("Link \"https://play.google.com/store/apps/details?id="),
                               HasSubstr("was not opened: no web browser here"));
    EXPECT_THAT(notices.on_show(), ElementsAre(rate_us));
    press("Canvas/MoreGames");
    notices.update(engine_, 3.0);
    const auto more_games = StartsWith("Link \"https://play.google.com/store/apps/developer?id=");
    EXPECT_THAT(notices.on_show(), ElementsAre(rate_us, more_games));

    // Each notice ages from the update that took it up. The first, from 1.0, still shows 0.1
    // seconds before its end and is gone exactly at 1.0 + kShownSeconds; the second, from 3.0,
    // lasts two seconds longer.
    notices.update(engine_, 1.0 + PassingNotices::kShownSeconds - 0.1);
    EXPECT_THAT(notices.on_show(), ElementsAre(rate_us, more_games));
    notices.update(engine_, 1.0 + PassingNotices::kShownSeconds);
    EXPECT_THAT(notices.on_show(), ElementsAre(more_games));
    notices.update(engine_, 3.0 + PassingNotices::kShownSeconds);
    EXPECT_TRUE(notices.on_show().empty());
}

}  // namespace
}  // namespace lakerace
