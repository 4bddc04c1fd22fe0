/*
 * Checks when the SDK reports that it is initialised, and on which thread. The first group
 * registers named receivers on a simulated SDK, steps the manual clock around the 0.25 s latency,
 * and uses the test control to hold back or hurry the report. The last test pairs the SDK with a
 * real engine and follows work from the SDK's thread, through the executor, into a frame on the
 * main thread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "ads_sdk_fixture.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;

class InitializationTest : public testing::AdsSdkFixture {
  protected:
    // Records the name when the report arrives, so receivers can be told apart and their order
    // checked. The name is captured by value because the report comes after this call has
    // returned.
    void initialize(const std::string& name) {
        sdk().initialize([this, name](const InitializationStatus&) { recorder_.add(name); });
    }
};

TEST_F(InitializationTest, ReportsOnTheSdkThreadOnceTheLatencyHasPassed) {
    initialize("complete");
    control().advance(0.2);
    EXPECT_TRUE(recorder_.events().empty());
    control().advance(0.05);
    EXPECT_THAT(recorder_.events(), ElementsAre("complete"));
    EXPECT_TRUE(recorder_.all_arrived_off(test_thread_));
}

TEST_F(InitializationTest, EveryReceiverIsReportedOnceAndALateOneAtOnce) {
    initialize("first");
    control().advance(0.1);
    initialize("second");  // while under way: reported with the first, not after a new wait
    // Reaches 0.25 s from the first request. If the second receiver had started its own wait, it
    // would be reported at 0.35 and be absent here.
    control().advance(0.15);
    EXPECT_THAT(recorder_.events(), ElementsAre("first", "second"));

    // Initialisation is already complete, so there is no latency left, yet the report still goes
    // through the SDK's thread and needs the advance.
    initialize("after");
    control().advance(0.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("first", "second", "after"));
    control().advance(10.0);
    EXPECT_EQ(recorder_.events().size(), 3u);
}

TEST_F(InitializationTest, NeverHoldsTheReportUntilNowReleasesIt) {
    control().initialize_never();
    initialize("complete");
    control().advance(60.0);
    EXPECT_TRUE(recorder_.events().empty());

    control().initialize_now();
    control().advance(0.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("complete"));
}

TEST_F(InitializationTest, NowBeforeInitialisationMakesItCompleteWithoutLatency) {
    // The release is remembered: it comes before there is a request to complete, and still removes
    // the wait from the one that follows.
    control().initialize_now();
    initialize("complete");
    control().advance(0.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("complete"));
}

TEST_F(InitializationTest, NeverAfterTheRequestStillStopsTheReport) {
    initialize("complete");
    control().initialize_never();
    // Passes the 0.25 s at which the request already under way would have reported.
    control().advance(1.0);
    EXPECT_TRUE(recorder_.events().empty());
}

TEST_F(InitializationTest, TheLatencyCanBeChanged) {
    ASSERT_TRUE(control().set_initialization_latency(2.0).ok());
    initialize("complete");
    control().advance(1.9);
    EXPECT_TRUE(recorder_.events().empty());
    control().advance(0.1);
    EXPECT_THAT(recorder_.events(), ElementsAre("complete"));
}

// The executor the SDK hands out is the engine's: work posted from an SDK receiver runs on the
// main thread at the start of the next frame.
class SdkExecutorTest : public testing::EngineFixture {
  protected:
    AdsSdkSettings settings() {
        AdsSdkSettings settings;
        settings.manual_clock = true;
        settings.initialization_latency = 0.25;
        return settings;
    }
};

TEST_F(SdkExecutorTest, WorkPostedFromTheReportRunsOnTheMainThreadInTheNextFrame) {
    SimulatedAdsSdk sdk(engine_.executor(), settings());
    AdsSdkTestControl control(sdk);
    EXPECT_EQ(&sdk.main_thread_executor(), &engine_.executor());

    const auto main_thread = std::this_thread::get_id();
    std::thread::id reported_on;
    std::thread::id ran_on;
    // Stays -1 until the posted work has run, which separates "not yet" from a real frame number.
    long ran_in_frame = -1;
    // Runs on the SDK's thread. The executor is what carries the inner function over to the main
    // thread.
    sdk.initialize([&](const InitializationStatus&) {
        reported_on = std::this_thread::get_id();
        sdk.main_thread_executor().post([&] {
            ran_on = std::this_thread::get_id();
            ran_in_frame = engine_.time().frame_count();
        });
    });
    frame();
    // The report has run by the time this returns, so reported_on can be read on the next line. It
    // falls between the first and second frame, hence the 2 expected below.
    control.advance(0.25);
    EXPECT_NE(reported_on, main_thread);
    EXPECT_EQ(ran_in_frame, -1) << "posted work waits for the next frame";

    frame();
    EXPECT_EQ(ran_on, main_thread);
    EXPECT_EQ(ran_in_frame, 2);
}

}  // namespace
}  // namespace lakerace
