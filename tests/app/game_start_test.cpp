// Starting the game: every listed file is checked first and a broken one is reported once, in
// the log and on the menu, and never entered; what the window must show the player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/content_check.h"
#include "app/content_setup.h"
#include "app/frontend/window_notices.h"
#include "app/game_setup.h"
#include "app/game_types.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "race/game_manager.h"
#include "state/names.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A prefs store whose writes have stopped reaching the disk.
class FailingPrefsStore final : public PrefsStore {
  public:
    // Values are kept in memory and read back normally, so the game runs as usual and only
    // save_problem tells that nothing is being kept.
    int get_int(std::string_view key) const override { return values_.get_int(key); }
    float get_float(std::string_view key) const override { return values_.get_float(key); }
    void set_int(std::string_view key, int value) override { values_.set_int(key, value); }
    void set_float(std::string_view key, float value) override { values_.set_float(key, value); }
    bool has_key(std::string_view key) const override { return values_.has_key(key); }
    const std::string& save_problem() const override { return problem_; }

  private:
    MemoryPrefsStore values_;
    std::string problem_ = "Progress is not being saved: disk I/O error";
};

// Starts the game on a private copy of the content, so a test can damage a scene file without
// touching the committed one. The clock moves only when a test advances it, and both the log and
// the error stream are captured, so a test can tell which of the two a message went to.
class GameStartTest : public ::testing::Test {
  protected:
    GameStartTest() : engine_(clock_) {
        register_game_types(type_registry());
        // The copy must be complete before start() is called, and a test breaks its files between
        // the two.
        std::filesystem::copy(default_content_dir(), content(),
                              std::filesystem::copy_options::recursive);
    }

    std::filesystem::path content() const { return dir_.path() / "content"; }

    bool start(std::shared_ptr<PrefsStore> prefs, std::string scene = {}) {
        GameSetup setup{.assets = std::make_shared<DirectoryAssetSource>(content()),
                        .data_dir = dir_.path() / "data",
                        .prefs = std::move(prefs),
                        .offline = true,
                        .scene = std::move(scene)};
        return start_game(engine_, setup, err_);
    }

    // The content check reads one file a frame: runs the menu's frames until it has read all.
    void run_until_checked() {
        // The limit turns a check that keeps queueing work into a failure instead of a hang. It
        // must stay above the number of files, as each takes a frame.
        for (int frame = 0; frame < 50 && engine_.executor().pending() > 0; ++frame)
            engine_.run_frame();
        EXPECT_EQ(engine_.executor().pending(), 0u) << "the check never ends";
    }

    // Returns the whole text of each matching line in the order logged, so a caller can check the
    // count as well as the wording.
    std::vector<std::string> log_lines_with(const std::string& part) {
        std::vector<std::string> found;
        for (const LogLine& line : log_.sink().lines()) {
            if (line.text.find(part) != std::string::npos)
                found.push_back(line.text);
        }
        return found;
    }

    TempDir dir_;
    ScopedLogCapture log_;
    // Declared before engine_, which is constructed from it, so that it exists first and is
    // destroyed last.
    FakeClock clock_;
    Engine engine_;
    std::ostringstream err_;
};

TEST_F(GameStartTest, ABrokenSceneIsReportedOnceAtStartOnTheMenuAndNeverEntered) {
    const std::filesystem::path garage = content() / "scenes" / "garage.json";
    std::string text = read_file(garage);
    const size_t brace = text.find('{');
    // A JSON object cannot begin with a comma, so parsing fails on the line inserted just after
    // the opening brace.
    text.insert(brace + 1, "\n,,");
    write_file(garage, text);
    const auto broken_line = std::count(text.begin(), text.begin() + brace, '\n') + 2;
    const std::string where = garage.string() + ":" + std::to_string(broken_line) + ": ";

    ASSERT_TRUE(start(std::make_shared<MemoryPrefsStore>())) << err_.str();
    EXPECT_THAT(log_lines_with("content check"), IsEmpty())
        << "the files are read over the first frames, not before the menu shows";
    run_until_checked();
    EXPECT_THAT(log_lines_with("garage.json"),
                ElementsAre(AllOf(HasSubstr("content check"), HasSubstr(where))))
        << "one line with the file and its line, before anyone opens the garage";
    EXPECT_THAT(window_notices(engine_), ElementsAre(HasSubstr(where)));

    const std::string menu = engine_.scenes().active()->name();
    // The request itself succeeds because the scene is listed; the refusal shows only once a frame
    // has run and the menu is still the active scene.
    ASSERT_TRUE(engine_.scenes().request_switch("garage").ok());
    engine_.run_frame();
    EXPECT_EQ(engine_.scenes().active()->name(), menu) << "the broken scene was entered";
}

TEST_F(GameStartTest, TheCheckWaitsForTheMenu) {
    const std::filesystem::path garage = content() / "scenes" / "garage.json";
    write_file(garage, "{,");
    ASSERT_TRUE(start(std::make_shared<MemoryPrefsStore>(), "SampleScene")) << err_.str();
    // More frames than a check of one file a frame would need to show itself, had it started
    // outside the menu.
    for (int frame = 0; frame < 20; ++frame)
        engine_.run_frame();
    EXPECT_THAT(log_lines_with("content check"), IsEmpty()) << "read outside the menu";
    // The menu is first in the build list. The switch is only requested here and happens in the
    // frames of run_until_checked, which runs none unless the check is still pending.
    ASSERT_TRUE(engine_.scenes().request_switch(engine_.scenes().build_list().front()).ok());
    run_until_checked();
    EXPECT_THAT(log_lines_with("content check"), ElementsAre(HasSubstr("garage.json")));
}

TEST_F(GameStartTest, CleanContentShowsNothing) {
    ASSERT_TRUE(start(std::make_shared<MemoryPrefsStore>())) << err_.str();
    run_until_checked();
    // A check that finds nothing wrong logs nothing at all, not even that it has finished.
    EXPECT_THAT(log_lines_with("content check"), IsEmpty());
    EXPECT_THAT(window_notices(engine_), IsEmpty());
}

TEST_F(GameStartTest, ASaveProblemShowsOutsideTheMenuToo) {
    // No frame is run before the notices are read, so the problem must be on show as soon as the
    // game has started.
    ASSERT_TRUE(start(std::make_shared<FailingPrefsStore>(), "garage")) << err_.str();
    EXPECT_THAT(window_notices(engine_),
                ElementsAre("Progress is not being saved: disk I/O error"));
}

TEST_F(GameStartTest, AnUnlistedStartSceneIsRefusedInOneLine) {
    EXPECT_FALSE(start(std::make_shared<MemoryPrefsStore>(), "nope"));
    // MatchesRegex must match the whole text, and the one newline allowed is at its end, so a
    // second line of output would fail.
    EXPECT_THAT(err_.str(),
                ::testing::MatchesRegex("lakerace: --scene \"nope\" is not in the "
                                        "build list, which has: Loadingscene, [^\n]*\n"));
    EXPECT_THAT(log_lines_with("nope"), IsEmpty()) << "said twice";
}

TEST_F(GameStartTest, TheRaceSceneOpenedByNameRacesLevelOneAsFromTheMenu) {
    struct Case {
        const char* scene;
        int mode;
        int level;
    };
    // The menu left free mode and level 4 stored; only the race scene races level 1.
    const Case cases[] = {{"race_track_lake", game_mode::kChampionship, 1},
                          {"garage", game_mode::kFree, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each case gets its own store and engine, so the values one start writes cannot reach the
        // next; the pointer kept here lets the test read the store afterwards.
        auto prefs = std::make_shared<MemoryPrefsStore>();
        prefs->set_int(prefs_key::kMode, game_mode::kFree);
        prefs->set_int(prefs_key::kLevel, 4);
        // An unrelated piece of progress, there to show that starting the race by name changes the
        // mode and level without clearing the rest.
        prefs->set_int(prefs_key::level_complete(2), 1);
        Engine engine(clock_);
        GameSetup setup{.assets = std::make_shared<DirectoryAssetSource>(content()),
                        .data_dir = dir_.path() / "data",
                        .prefs = prefs,
                        .offline = true,
                        .scene = c.scene};
        ASSERT_TRUE(start_game(engine, setup, err_)) << err_.str();
        EXPECT_EQ(prefs->get_int(prefs_key::kMode), c.mode);
        EXPECT_EQ(prefs->get_int(prefs_key::kLevel), c.level);
        EXPECT_EQ(prefs->get_int(prefs_key::level_complete(2)), 1);
    }
}

TEST_F(GameStartTest, TheRaceSceneOpenedByNameRunsTheIntroToTheGoAgainstCarOne) {
    ASSERT_TRUE(start(std::make_shared<MemoryPrefsStore>(), "race_track_lake")) << err_.str();
    const GameManager* race = engine_.scenes().find_component<GameManager>();
    ASSERT_NE(race, nullptr);
    clock_.advance(1.0 / 60.0);
    engine_.run_frame();
    // The store is empty, so no level or car has been picked: the race must fall back to level one
    // against the first car, with the second car's variant off.
    EXPECT_TRUE(race->Lap1Car1Race->active_self());
    EXPECT_FALSE(race->Lap1Car2Race->active_self());
    EXPECT_TRUE(race->animatedCamera->active_self());
    // The clock moves a sixtieth of a second per frame, and the 15 second limit ends the loop if
    // the go never comes; the expectation after it then fails.
    while (!race->GoText->active_self() && clock_.now_seconds() < 15.0) {
        clock_.advance(1.0 / 60.0);
        engine_.run_frame();
    }
    EXPECT_TRUE(race->GoText->active_self());
    EXPECT_TRUE(race->drivecamera->active_self());
}

TEST(NoticeBandTest, LongNoticesWrapInsideTheWindow) {
    const std::string notice(30, 'x');
    // The three words with their spaces make 92 characters. At 0.55 of the font size each, they
    // fit on one 640 pixel line only with a font of 12 pixels or less.
    const std::vector<UiDrawItem> items =
        notice_band({notice + " " + notice + " " + notice, "short"}, 640, 360);
    // The first item is the band's background and the rest are lines of text, so two notices give
    // at least three items.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items.front().kind, UiDrawItem::Kind::kImage);
    std::string joined;
    for (size_t i = 1; i < items.size(); ++i) {
        const UiDrawItem& text = items[i];
        // Text width is estimated at 0.55 of the font size per character: 30 characters at 20
        // pixels count as 330 pixels.
        EXPECT_LE(text.text.size() * text.font_pixels * 0.55f, text.rect.width) << text.text;
        // The band's height stands for its bottom edge, which holds for a band that starts at the
        // top of the window.
        EXPECT_LE(text.rect.y + text.rect.height, items.front().rect.height);
        joined += text.text + "|";
    }
    // "short|" is six characters, so the second notice must come last and unbroken, after every
    // piece of the first.
    EXPECT_EQ(joined.find("short"), joined.size() - 6) << joined;
    EXPECT_GT(items.size(), 3u) << "the long notice was not wrapped";
}

}  // namespace
}  // namespace lakerace
