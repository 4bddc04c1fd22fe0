/*
 * Drives the local analytics SDK through its two gates: events reach the file only after a
 * dependency check has reported kAvailable and while collection is on. A check runs on a worker
 * thread, or inside pump() when the SDK has no threads. AnalyticsSdkTestControl holds, releases
 * and awaits checks or fixes their outcome, so the tests need no sleeps. What was logged is read
 * back from the events file with read_logged_events().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <regex>
#include <thread>

#include "platform/analytics_sdk/local/analytics_sdk_test_control.h"
#include "platform/analytics_sdk/local/local_analytics_sdk.h"
#include "platform/analytics_sdk/local/logged_event.h"
#include "platform/core/log.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Field;

class LocalAnalyticsSdkTest : public ::testing::Test {
  protected:
    LocalAnalyticsOptions options() const { return {.data_dir = dir_.path()}; }

    // Runs a check to its end and gives its outcome and the thread it was reported on.
    static std::pair<DependencyStatus, std::thread::id> check(LocalAnalyticsSdk& sdk) {
        // The callback writes these locals from another thread. They need no lock because
        // wait_for_checks() returns after the report, and the test reads them after that.
        std::optional<DependencyStatus> outcome;
        std::thread::id reported_on;
        DependencyCheck running = sdk.check_dependencies([&](DependencyStatus status) {
            outcome = status;
            reported_on = std::this_thread::get_id();
        });
        AnalyticsSdkTestControl(sdk).wait_for_checks();
        EXPECT_TRUE(outcome.has_value()) << "the check never reported";
        // The fallback only keeps the pair well formed; a check that never reported has already
        // failed the expectation above.
        return {outcome.value_or(DependencyStatus::kAvailable), reported_on};
    }

    static std::vector<std::string> names(const std::vector<LoggedEvent>& events) {
        std::vector<std::string> result;
        for (const auto& event : events)
            result.push_back(event.name);
        return result;
    }

    // Captures the log for the whole test, so a test can look for messages given at any point in
    // it.
    ScopedLogCapture log_;
    TempDir dir_;
};

TEST_F(LocalAnalyticsSdkTest, CheckReportsOnAWorkerThreadWhatTheConfigurationAllows) {
    struct Case {
        const char* what;
        LocalAnalyticsOptions options;
        DependencyStatus expected;
    };
    // Stands in the place of a data directory in the last case, where nothing can be created
    // beneath it.
    write_file(dir_.path() / "file", "not a directory");
    const std::vector<Case> cases = {
        {"writable data directory",
         {.data_dir = dir_.path() / "fresh"},
         DependencyStatus::kAvailable},
        {"no data directory", {}, DependencyStatus::kMissingConfiguration},
        {"no app id",
         {.data_dir = dir_.path(), .app_id = ""},
         DependencyStatus::kMissingConfiguration},
        {"data directory is a file",
         {.data_dir = dir_.path() / "file"},
         DependencyStatus::kUnwritableEventsDirectory},
    };
    for (const Case& c : cases) {
        LocalAnalyticsSdk sdk(c.options);
        auto [status, thread] = check(sdk);
        EXPECT_EQ(status, c.expected) << c.what;
        EXPECT_NE(thread, std::this_thread::get_id()) << c.what;
        // The check creates the events file as its proof that the directory is writable, so the
        // file exists exactly when the outcome is kAvailable.
        EXPECT_EQ(std::filesystem::exists(sdk.events_path()),
                  c.expected == DependencyStatus::kAvailable)
            << c.what;
    }
}

TEST_F(LocalAnalyticsSdkTest, ChosenOutcomeIsReportedWithoutLookingAtTheDisk) {
    LocalAnalyticsSdk sdk(options());
    // The directory is writable, so a real check would report kAvailable; the opposite answer
    // shows that the chosen outcome replaced it.
    AnalyticsSdkTestControl(sdk).set_check_outcome(DependencyStatus::kUnwritableEventsDirectory);
    EXPECT_EQ(check(sdk).first, DependencyStatus::kUnwritableEventsDirectory);
    // A real check would have created this file.
    EXPECT_FALSE(std::filesystem::exists(sdk.events_path()));

    LocalAnalyticsSdk unconfigured({});
    // Forces the gate open on an SDK with nowhere to write, a state that a real check would not
    // allow.
    AnalyticsSdkTestControl(unconfigured).set_check_outcome(DependencyStatus::kAvailable);
    EXPECT_EQ(check(unconfigured).first, DependencyStatus::kAvailable);
    unconfigured.set_collection_enabled(true);
    // Passes both gates and fails only at the write, so the loss is logged with the event's name.
    unconfigured.log_event("nowhere to go");
    EXPECT_TRUE(log_.sink().contains(
        "analytics event \"nowhere to go\" was lost: no data directory is configured"));
}

TEST_F(LocalAnalyticsSdkTest, EventsAreWrittenOnlyOnceAvailableAndCollecting) {
    LocalAnalyticsSdk sdk({.data_dir = dir_.path(), .session_id = "run-1"});
    sdk.set_collection_enabled(true);
    // Collection is on but no check has reported yet. The event is dropped, not kept for later: it
    // is missing from the names read back below.
    sdk.log_event("before the check");
    ASSERT_EQ(check(sdk).first, DependencyStatus::kAvailable);
    sdk.set_collection_enabled(false);
    sdk.log_event("collection off");
    sdk.set_collection_enabled(true);
    sdk.log_event("menu_play");
    // The quote and the newline must survive being stored on one JSON line, and 0xFF can never
    // occur in valid UTF-8.
    sdk.log_event("say \"hi\"\n\xff");

    std::vector<LoggedEvent> events = read_logged_events(sdk.events_path());
    // The bad byte comes back as EF BF BD, the UTF-8 form of the replacement character U+FFFD.
    EXPECT_THAT(names(events), ElementsAre("menu_play", "say \"hi\"\n\xEF\xBF\xBD"));
    EXPECT_THAT(events, Each(Field(&LoggedEvent::session_id, "run-1")));
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& event : events)
        EXPECT_TRUE(std::regex_match(event.timestamp, utc)) << event.timestamp;
    // Looks at the raw file, since a reader that repaired the byte itself would hide a bad write.
    EXPECT_EQ(read_file(sdk.events_path()).find('\xff'), std::string::npos);
}

TEST_F(LocalAnalyticsSdkTest, EachRunHasItsOwnSessionId) {
    LocalAnalyticsSdk first(options());
    LocalAnalyticsSdk second(options());
    EXPECT_THAT(first.session_id(), ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(first.session_id(), second.session_id());
}

TEST_F(LocalAnalyticsSdkTest, HeldCheckReportsOnlyWhenReleasedAndIsAbandonedAtShutdown) {
    // The counter and both handles are declared outside the SDK's scope: the callbacks refer to
    // the counter until the SDK is gone, and the handles are read after that.
    std::atomic<int> reports{0};
    DependencyCheck held_then_released;
    DependencyCheck held_at_shutdown;
    {
        LocalAnalyticsSdk sdk(options());
        AnalyticsSdkTestControl(sdk).hold_checks();
        held_then_released = sdk.check_dependencies([&](DependencyStatus) { ++reports; });
        // A held check already counts as started; what is held back is its report.
        EXPECT_EQ(AnalyticsSdkTestControl(sdk).checks_started(), 1);
        EXPECT_FALSE(held_then_released.status());
        AnalyticsSdkTestControl(sdk).release_checks();
        AnalyticsSdkTestControl(sdk).wait_for_checks();
        EXPECT_EQ(held_then_released.status(), DependencyStatus::kAvailable);
        EXPECT_EQ(reports.load(), 1);

        // Held again and not released, so leaving the scope destroys the SDK with a check pending.
        // The destructor has to give the check up, or the test would hang here.
        AnalyticsSdkTestControl(sdk).hold_checks();
        held_at_shutdown = sdk.check_dependencies([&](DependencyStatus) { ++reports; });
    }
    EXPECT_EQ(reports.load(), 1);
    // The handle outlives the SDK and still answers, with no status because the check never
    // finished.
    EXPECT_FALSE(held_at_shutdown.status());
}

TEST_F(LocalAnalyticsSdkTest, WithoutWorkerThreadsACheckRunsOnlyWhenPumpedOnThePumpingThread) {
    LocalAnalyticsOptions single = options();
    single.own_threads = false;
    LocalAnalyticsSdk sdk(single);
    std::optional<std::thread::id> reported_on;
    DependencyCheck running =
        sdk.check_dependencies([&](DependencyStatus) { reported_on = std::this_thread::get_id(); });
    // There is no thread to run the check, so it waits for the first pump().
    EXPECT_FALSE(running.status());

    // Holding applies to pumped checks too: the pump() below returns without running the check or
    // waiting for its release.
    AnalyticsSdkTestControl(sdk).hold_checks();
    sdk.pump();
    EXPECT_FALSE(running.status()) << "a held check ran";
    AnalyticsSdkTestControl(sdk).release_checks();
    sdk.pump();
    EXPECT_EQ(running.status(), DependencyStatus::kAvailable);
    EXPECT_EQ(reported_on, std::this_thread::get_id());

    // The pumped check opened the same gate as a threaded one, so events are now written without
    // another pump().
    sdk.set_collection_enabled(true);
    sdk.log_event("menu_opened");
    EXPECT_THAT(names(read_logged_events(sdk.events_path())), ElementsAre("menu_opened"));
}

TEST(DependencyStatusNames, NamesReadBackAndAnUnknownValuePrintsItsNumber) {
    for (auto status : {DependencyStatus::kAvailable, DependencyStatus::kMissingConfiguration,
                        DependencyStatus::kUnwritableEventsDirectory})
        EXPECT_EQ(dependency_status_from_name(dependency_status_name(status)), status);
    EXPECT_EQ(dependency_status_name(DependencyStatus::kMissingConfiguration),
              "MissingConfiguration");
    // 9 matches no enumerator, so the number itself is printed.
    EXPECT_EQ(dependency_status_name(static_cast<DependencyStatus>(9)), "DependencyStatus(9)");
    // Names are matched exactly, and an unknown one gives no value instead of some default status.
    EXPECT_EQ(dependency_status_from_name("available"), std::nullopt);
}

}  // namespace
}  // namespace lakerace
