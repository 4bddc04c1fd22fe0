/*
 * Tests the device services of the desktop build: what they report about the machine, the Android
 * version they pretend to have, and how they open links. Reports come from the host unless the
 * settings give a value. A link is handed to an opener program, and small shell scripts stand in
 * for it here. open_url returns once the opener has started, so the tests call wait_for_openers
 * before they look at what it did. Failures are returned or collected for take_link_failures, and
 * logged.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/device/build_version_class.h"
#include "platform/device/desktop_device_services.h"
#include "platform/device/host_info.h"
#include "platform/device/java_bridge_error.h"
#include "support/stderr_file.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

TEST(DesktopDevice, SettingsOverrideTheHostAndOfflineBeatsEverything) {
    DesktopDeviceSettings settings;
    EXPECT_EQ(DesktopDeviceServices(settings).internet_reachability(), detect_host_reachability());
    EXPECT_EQ(DesktopDeviceServices(settings).device_model(), host_model_name());
    EXPECT_EQ(DesktopDeviceServices(settings).system_memory_mb(), host_memory_mb());

    settings.reachability = NetworkReachability::kViaCarrierDataNetwork;
    settings.device_model = "SM-J260F";
    settings.system_memory_mb = 512;
    DesktopDeviceServices pretending(settings);
    EXPECT_EQ(pretending.internet_reachability(), NetworkReachability::kViaCarrierDataNetwork);
    EXPECT_EQ(pretending.device_model(), "SM-J260F");
    EXPECT_EQ(pretending.system_memory_mb(), 512);

    // The carrier network set above is still in the settings, so this shows that offline wins over
    // an explicit reachability and not just over the host's.
    settings.offline = true;
    EXPECT_EQ(DesktopDeviceServices(settings).internet_reachability(),
              NetworkReachability::kNotReachable);
}

TEST(DesktopDevice, HostReportsAModelAndSomeMemory) {
    EXPECT_NE(host_model_name(), "unknown");
    EXPECT_GT(host_memory_mb(), 0);
}

TEST(DesktopDevice, ApiLevelComesFromSettingsThroughTheBridge) {
    DesktopDeviceSettings settings;
    EXPECT_EQ(DesktopDeviceServices(settings)
                  .open_java_class(kBuildVersionClassName)
                  ->get_static_int(kSdkIntFieldName),
              DesktopDeviceSettings::kDefaultApiLevel);
    settings.api_level = 27;
    DesktopDeviceServices device(settings);
    // The names are spelled out here, not taken from the constants as above, so changing a
    // constant cannot carry this check along with it.
    auto build_version = device.open_java_class("android.os.Build$VERSION");
    EXPECT_EQ(build_version->get_static_int("SDK_INT"), 27);
    EXPECT_THROW(build_version->get_static_int("RELEASE"), JavaBridgeError);
    EXPECT_THROW(device.open_java_class("android.os.Build"), JavaBridgeError);
}

// An opener that writes the arguments it was given beside itself, one per line after their
// count, so a test sees exactly what reached it.
class RecordingOpener {
  public:
    RecordingOpener() {
        // The stream is a temporary, so the script is written and closed at the end of this
        // statement, before anything tries to run it.
        std::ofstream(script()) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n";
        chmod(script().c_str(), 0755);
    }
    std::string script() const { return (dir_.path() / "opener").string(); }
    // Throws when the opener has not run, because the file does not exist yet; the test of a
    // refused link relies on that.
    std::string arguments() const { return read_file(script() + ".args"); }

  private:
    TempDir dir_;
};

TEST(DesktopDevice, LinkReachesTheOpenerAsItsOneArgumentWithNoShellInBetween) {
    RecordingOpener opener;
    DesktopDeviceServices device({.link_opener = opener.script()});
    // A shell would split this at the semicolon, the ampersand and the bar, and would replace
    // ${IFS} and $(id). The count of 1 and the unchanged text show that none of it was
    // interpreted.
    const std::string link = "https://example.com/a;touch${IFS}x&b=$(id)|c'd\"e";

    ASSERT_TRUE(device.open_url(link).ok());
    device.wait_for_openers();
    EXPECT_EQ(opener.arguments(), "1\n" + link + "\n");
}

TEST(DesktopDevice, RefusedLinkAndMissingOpenerAreLoggedAndReturned) {
    ScopedLogCapture log;
    RecordingOpener opener;
    DesktopDeviceServices device({.link_opener = opener.script()});
    Status refused = device.open_url("file:///etc/passwd");
    EXPECT_EQ(refused.message(),
              "link \"file:///etc/passwd\" was not opened: only https links are opened");
    EXPECT_TRUE(log.sink().contains(refused.message()));
    // Nothing should be running, but if an opener had been started by mistake, its file would be
    // there after this wait and the next check would catch it.
    device.wait_for_openers();
    EXPECT_THROW(opener.arguments(), std::runtime_error) << "the opener never ran";

    DesktopDeviceServices nowhere({.link_opener = "lakerace-no-such-opener"});
    Status failed = nowhere.open_url("https://example.com");
    EXPECT_EQ(failed.message(),
              "link \"https://example.com\" was not opened: cannot start "
              "\"lakerace-no-such-opener\": No such file or directory");
    EXPECT_TRUE(log.sink().contains(failed.message()));
    // Each device keeps its own list, so the refused link is not mixed with the one that could not
    // start.
    EXPECT_EQ(device.take_link_failures(), std::vector<std::string>{refused.message()});
    EXPECT_EQ(nowhere.take_link_failures(), std::vector<std::string>{failed.message()});
    EXPECT_TRUE(nowhere.take_link_failures().empty()) << "a failure is told once";
}

// What became of a link once its opener has run: nothing to tell when it succeeded, otherwise
// one line that names the link and why, in the log too; what the opener printed never reaches
// the terminal.
TEST(DesktopDevice, AnOpenerThatFailsAfterTheStartIsToldOnceAndKeptQuiet) {
    struct Case {
        // The body of the opener script, followed by the reason expected for it. The {} in the
        // reason is filled with the opener's path; no value means the link opened and nothing is
        // told.
        const char* script;
        std::optional<std::string> told;
    };
    // Exit status 3 has wording of its own, while 4 shows the general form. In the last case the
    // shell kills itself, so it ends by signal 9 and has no exit status to report.
    const Case cases[] = {
        {"echo opening; exit 0", std::nullopt},
        {"echo 'no method available' >&2; exit 3", "\"{}\" found no web browser"},
        {"exit 4", "\"{}\" failed with exit status 4"},
        {"kill -KILL $$", "\"{}\" was stopped by signal 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        const std::string opener = (dir.path() / "opener").string();
        std::ofstream(opener) << "#!/bin/sh\n" << c.script << "\n";
        chmod(opener.c_str(), 0755);
        ScopedLogCapture log;
        testing::StderrFile terminal;
        DesktopDeviceServices device({.link_opener = opener});
        // This succeeds even for the openers that fail, since the script did start. The failure is
        // known after the wait and comes through take_link_failures.
        ASSERT_TRUE(device.open_url("https://example.com/game").ok());
        device.wait_for_openers();
        std::vector<std::string> expected;
        // The pattern is picked while the test runs, so fmt needs runtime() to accept it in place
        // of a constant checked by the compiler.
        if (c.told)
            expected.push_back("link \"https://example.com/game\" was not opened: " +
                               fmt::format(fmt::runtime(*c.told), opener));
        EXPECT_EQ(device.take_link_failures(), expected);
        EXPECT_TRUE(device.take_link_failures().empty());
        for (const std::string& line : expected)
            EXPECT_TRUE(log.sink().contains(line));
        // The second script writes to its standard error, which would show up here if the opener
        // shared it with the game.
        EXPECT_EQ(terminal.text(), "");
    }
}

}  // namespace
}  // namespace lakerace
