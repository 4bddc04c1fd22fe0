// The scenario-script commands of the device, the advertising layer and analytics, run through
// `lakerace script` in-process on the small scenes under scripts/content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/game_script_commands.h"
#include "app/game_types.h"
#include "app/script_command.h"
#include "platform/analytics_sdk/local/logged_event.h"
#include "platform/core/type_registry.h"
#include "platform/script/script_commands.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Every ad unit of the fixture controller fills, then the menu brings the controller up and
// its staged first requests have loaded.
constexpr const char* kBringUp = R"(ads fill next unit/banner
ads fill next unit/interstitial1
ads fill next unit/interstitial2
ads fill next unit/rewarded
ads fill next unit/native
load AdsMenu
wait real 3
)";

// Each test writes a script as text, runs it through the same entry point as the command line, and
// checks the exit status: 0 when the script passes, 1 when a line fails. Most expectations
// therefore stand inside the script itself, and the C++ side only looks at the status, the failure
// report and files left behind.
class ScenarioCommandsTest : public ::testing::Test {
  protected:
    // The scripts name game components such as AdsController and use the game's own commands, so
    // both registries have to be filled before the first run. googletest builds a new fixture for
    // each test, so this repeats when several tests share a process.
    ScenarioCommandsTest() {
        register_game_types(type_registry());
        register_game_script_commands(script_commands());
    }

    // Runs `text` as a script file and returns the exit status.
    int run(const std::string& text, const std::filesystem::path& data_dir = {}) {
        // The path is kept in a member because the failure report starts with it, and tests build
        // the text they expect from it. A second run in the same test overwrites the file.
        script_ = dir_.path() / "case.script";
        write_file(script_, text);
        // Both streams are emptied before the run. failure() reads from the front of err_, so
        // without this a table-driven test would see the report of an earlier case.
        out_.str("");
        err_.str("");
        return run_script_command(script_, LAKERACE_SCRIPT_CONTENT_DIR, data_dir, out_, err_);
    }
    // The first line of the failure report.
    std::string failure() const { return err_.str().substr(0, err_.str().find('\n')); }

    TempDir dir_;
    std::filesystem::path script_;
    std::ostringstream out_;
    std::ostringstream err_;
};

// The cases pin two rules that hold at API level 27 and not at 28. At 27 a memory of 512 is
// refused and 600 is allowed, so the limit lies between them, and the model "Slow Phone" is
// refused even with 2048. The same model at level 28 is allowed.
TEST_F(ScenarioCommandsTest, DeviceSetUpDecidesWhetherAdsAreAllowed) {
    struct Case {
        const char* device;
        bool allowed;
    };
    const Case cases[] = {
        {"device api-level 27\ndevice memory 512\n", false},
        {"device api-level 28\ndevice model \"Slow Phone\"\n", true},
        {"device api-level 27\ndevice model \"Slow Phone\"\ndevice memory 2048\n", false},
        {"device api-level 27\ndevice memory 600\n", true},
    };
    for (const Case& c : cases) {
        std::string flag = c.allowed ? "true" : "false";
        // The device lines come first so that the controller already finds them when the menu
        // loads. isAdsSdkInitialized is expected true in the refused cases too: an excluded device
        // still initialises the SDK, and only the flag differs.
        EXPECT_EQ(
            run(std::string(c.device) + "load AdsMenu\nwait real 1\n" +
                "expect field /AdsController AdsController DeviceInculdeExculde_Flag " + flag +
                "\nexpect field /AdsController AdsController isAdsSdkInitialized "
                "true\n"),
            0)
            << c.device << err_.str();
    }
}

// A read that fails is handled differently from a device that is excluded: here the SDK is not
// initialised at all, and the log has to carry the reason given in the script, "no bridge".
TEST_F(ScenarioCommandsTest, AFailingApiLevelReadKeepsAdsOff) {
    EXPECT_EQ(run("device api-level fails \"no bridge\"\nload AdsMenu\nwait real 1\n"
                  "expect log \"AdsController: the API level could not be read (reading "
                  "android.os.Build$VERSION.SDK_INT failed: no bridge); ads stay off in this "
                  "run\"\n"
                  "expect field /AdsController AdsController isAdsSdkInitialized false\n"),
              0)
        << err_.str();
}

// Two seconds is well past the SDK's usual 0.25 s initialisation, so the false field shows that
// the hold works and not that the wait was short. Asking for a banner in that state brings up
// CPBanner instead. After "ads init now" one frame is needed before the controller sees the
// result.
TEST_F(ScenarioCommandsTest, InitialisationHeldBackUntilAskedNow) {
    EXPECT_EQ(run("ads init never\nload AdsMenu\nwait real 2\n"
                  "expect field /AdsController AdsController isAdsSdkInitialized false\n"
                  "call /AdsController AdsController ShowBannerNative\n"
                  "expect active /AdsController/CPBanner\n"
                  "ads init now\nwait frames 1\n"
                  "expect field /AdsController AdsController isAdsSdkInitialized true\n"),
              0)
        << err_.str();
}

// The SDK's clock moves with the script's frames at any frame rate: its 0.25 s initialisation
// reports after five frames of 1/20 s, not after fifteen.
TEST_F(ScenarioCommandsTest, TheSdkKeepsTimeWithTheFrameRate) {
    // One frame plus 0.2 s, which is four more frames of 1/20 s, must not show the report yet. Two
    // further frames make seven, enough for an SDK that follows the script's frame rate but far
    // short of the fifteen that 0.25 s takes at 60 frames a second.
    EXPECT_EQ(run("frame-rate 20\nload AdsMenu\nwait frames 1\nwait real 0.2\n"
                  "expect no log \"Initialization complete.\"\nwait frames 2\n"
                  "expect log \"Initialization complete.\"\n"),
              0)
        << err_.str();
}

// A fired event reaches the SDK's thread at once and the controller in the next frame.
TEST_F(ScenarioCommandsTest, FiredEventsReachTheControllerInTheNextFrame) {
    struct Case {
        const char* fire;
        const char* logged;
    };
    // Event names of several words are accepted both quoted with spaces and joined by hyphens. The
    // text of the paid case stops after 2500 with its bracket still open, so "expect log" has to
    // match part of a line.
    const Case cases[] = {
        {"banner opening", "Banner ad opening."},
        {"native closed", "Nativebanner ad closed."},
        {"interstitial2 \"failed to load\" Gone.",
         "Interstitial ad failed to load with error: Gone."},
        {"interstitial1 failed-to-show", "Interstitial ad failed to show."},
        {"rewarded paid EUR 2500",
         "Rewarded ad received a paid event. (currency: EUR, value: 2500"},
        {"rewarded user-earned-reward 3", "User earned Reward ad reward: 3"},
    };
    for (const Case& c : cases) {
        // The message contains spaces, so it is quoted to reach the command as one argument.
        const std::string logged = std::string("\"") + c.logged + "\"";
        // "expect no log" has to stand between the fire and the wait. It proves that the message
        // was not already there from the bring-up and that the controller does not react within
        // the same frame.
        EXPECT_EQ(run(std::string(kBringUp) + "ads fire " + c.fire + "\nexpect no log " + logged +
                      "\nwait frames 1\nexpect log " + logged + "\n"),
                  0)
            << c.fire << ": " << err_.str();
    }
}

TEST_F(ScenarioCommandsTest, TheRewardComesOnlyWhileARewardedAdIsWatched) {
    EXPECT_EQ(run(std::string(kBringUp) + "ads earn reward\n"), 1);
    EXPECT_THAT(failure(), HasSubstr("expected a rewarded ad on screen to watch, found none"));

    // An interstitial is also a full-screen ad, but it must not count as one to watch for a
    // reward. The "expect full-screen" line makes sure it really is up: if it were not, the script
    // would fail there with another message and the check on failure() would catch it.
    EXPECT_EQ(run(std::string(kBringUp) +
                  "call /AdsController AdsController ShowInterstitial1\nwait frames 1\n"
                  "expect full-screen interstitial\nads earn reward\n"),
              1);
    EXPECT_THAT(failure(), HasSubstr("expected a rewarded ad on screen to watch, found none"));
}

// Each false expectation fails its script at its own line, saying what was expected and found.
TEST_F(ScenarioCommandsTest, FalseExpectationsFailAtTheirLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The bring-up leaves one banner on screen, interstitial1 loaded, no full-screen ad and no
    // AnalyticsHandler, and the messages quote that state. The backdrop found, 785 1015 350 65, is
    // centred at the bottom edge of a 1920x1080 screen: (1920 - 350) / 2 = 785 and 1080 - 65 =
    // 1015.
    const Case cases[] = {
        {"expect banner banner Top",
         "expected a banner matching \"banner Top\" on screen, found \"unit/banner\" at Bottom "
         "320x50"},
        {"expect no banner",
         "expected no banner on screen, found \"unit/banner\" at Bottom 320x50"},
        {"expect full-screen rewarded",
         "expected the full-screen ad rewarded on screen, found none"},
        {"expect ad slot interstitial1 empty",
         "expected the interstitial1 slot empty, found it loaded"},
        {"expect backdrops 0 0 350 65",
         "expected the last GUI pass to draw 0 0 350 65, found 785 1015 350 65"},
        {"expect links https://store.example.com/x",
         "expected the links opened to be \"https://store.example.com/x\", found none"},
        {"expect screen awake", "expected the screen kept awake, found it allowed to sleep"},
        {"expect events menu_play", "expected the analytics events menu_play, found none"},
        {"expect analytics enabled", "there is no AnalyticsHandler"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string(kBringUp) + c.line + "\n"), 1) << c.line;
        // kBringUp is seven lines long, so the line under test is the eighth. Adding or removing a
        // line there changes this number.
        EXPECT_EQ(failure(), script_.string() + ":8: " + c.message);
    }
}

TEST_F(ScenarioCommandsTest, BadArgumentsAreRefusedWithWhatIsWrong) {
    struct Case {
        const char* lines;
        const char* message;
    };
    // Many cases load AdsMenu first, because without a controller the command would stop at "there
    // is no AdsController yet" before reaching the argument under test. The banner size cases show
    // the order of the checks: "rewarded" is refused as a slot with no controller present, while
    // "native" is a valid slot and gets as far as the missing controller. An ad unit id such as
    // unit/banner gets its size checked without one.
    const Case cases[] = {
        {"device reachability 3", "\"3\" is not a reachability of 0, 1 or 2"},
        {"device api-level zero", "\"zero\" is not an API level from 1 to 1000"},
        {"ads fill next banner", "there is no AdsController yet"},
        {"ads close full-screen", "expected a full-screen ad to close, found none up"},
        {"analytics check fails Available",
         "\"Available\" is not a failure status (MissingConfiguration, "
         "UnwritableEventsDirectory)"},
        {"load AdsMenu\nads fire trunk opening",
         "\"trunk\" is not an ad slot (banner, native, interstitial1, interstitial2, rewarded)"},
        {"load AdsMenu\nwait real 1\nads fire banner exploded",
         "\"exploded\" is not an ad event (loaded, failed-to-load, opening, closed, "
         "failed-to-show, paid, user-earned-reward)"},
        {"load AdsMenu\nwait real 3\nads fire banner user-earned-reward 1",
         "ads SDK: a banner view has no \"user earned reward\" event"},
        {"load AdsMenu\nads fire rewarded paid USD",
         "paid takes a currency code and a value in micros"},
        {"load AdsMenu\nexpect banner interstitial1", "\"interstitial1\" is not a banner slot"},
        {"load AdsMenu\nexpect banner banner sideways",
         "\"sideways\" is neither an anchor (Top ... Center) nor a size like 320x50"},
        {"expect backdrops 1 2 3", "give each rectangle as X Y WIDTH HEIGHT"},
        {"banner size rewarded 480x75", "\"rewarded\" is not a banner slot"},
        {"banner size unit/banner 0x75", "\"0x75\" is not a banner size in pixels like 480x75"},
        {"banner size unit/banner wide", "\"wide\" is not a banner size in pixels like 480x75"},
        {"banner size native 480x75", "there is no AdsController yet"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string(c.lines) + "\n"), 1) << c.lines;
        // Only the path is compared here, since the failing line is the first, second or third
        // depending on the case.
        EXPECT_THAT(failure(), StartsWith(script_.string() + ":"));
        EXPECT_THAT(failure(), HasSubstr(c.message)) << c.lines;
    }
}

TEST_F(ScenarioCommandsTest, AnalyticsStaysOffWhenTheMenuStartsOffline) {
    // The dependency check is set to succeed, so the offline start is the only thing that can keep
    // analytics off. Going online two frames later must not turn it on. "expect events" without
    // names requires that the press recorded nothing.
    EXPECT_EQ(run("device reachability 0\nanalytics check succeeds\nload AnalyticsMenu\n"
                  "wait frames 2\ndevice reachability 2\nwait frames 2\n"
                  "expect analytics disabled\npress /Play\nexpect events\n"),
              0)
        << err_.str();
}

TEST_F(ScenarioCommandsTest, EventsGoToTheDataDirOrToAScratchDirRemovedAtExit) {
    const std::string script =
        "load AnalyticsMenu\nwait frames 1\npress /Play\n"
        "expect events menu_play\n";
    const std::filesystem::path data = dir_.path() / "data";
    // With a data directory given, the log stays on disk after the run, so the test can read it
    // back.
    EXPECT_EQ(run(script, data), 0) << err_.str();
    std::vector<LoggedEvent> events = read_logged_events(data / "analytics" / "events.jsonl");
    // This has to be an ASSERT, because the next line indexes the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "menu_play");

    // A temporary directory of this test's own, so scripts run by other tests at the same time
    // leave nothing in it.
    const std::filesystem::path tmp = dir_.path() / "tmp";
    // The directory must exist before TMPDIR points to it, as a lookup of the temporary directory
    // fails on a missing path.
    std::filesystem::create_directories(tmp);
    const char* old_tmpdir = std::getenv("TMPDIR");
    // The value is copied because the pointer from getenv may no longer be good once setenv has
    // changed the variable. The null case is kept apart so that an unset variable is unset again
    // and not left empty.
    const std::string saved_tmpdir = old_tmpdir ? old_tmpdir : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    // No data directory is passed, so the events go to a scratch directory under tmp. EXPECT and
    // not ASSERT lets a failure go on to restore TMPDIR, which belongs to the whole process and
    // would otherwise leak into later tests.
    EXPECT_EQ(run(script), 0) << err_.str();
    if (old_tmpdir)
        setenv("TMPDIR", saved_tmpdir.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // An empty directory alone would also fit a run that wrote nothing, but the script's own
    // "expect events menu_play" has already shown that the event was recorded.
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the scratch directory is removed at exit";
}

// The README's example of these commands runs as written on the scenes here.
TEST_F(ScenarioCommandsTest, TheReadmeExamplePasses) {
    const std::string readme = read_file(LAKERACE_CONTENT_README);
    const size_t at = readme.find("# On an API level 27 phone");
    // Without this stop a reworded README would pass npos to substr, which throws.
    ASSERT_NE(at, std::string::npos);
    const std::string example = readme.substr(at, readme.find("```", at) - at);
    EXPECT_EQ(run(example), 0) << err_.str();
    // The count ties the test to the example's length, so adding a command to the README means
    // changing the 8 here.
    EXPECT_THAT(out_.str(), HasSubstr("passed (8 commands"));
}

}  // namespace
}  // namespace lakerace
