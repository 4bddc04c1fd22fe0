/*
 * Runs the analytics handler in a small two-scene engine against a local SDK and checks when
 * events may reach the events file. A test sets the reachability, or holds or fails the dependency
 * check, before it opens the menu, because the handler decides in its first frame. The check ends
 * on another thread, which turns collection on and then raises isAnalyticsEnabled; events sent
 * before that are dropped. Results are read back from the file, the log and the calls noted by the
 * SDK wrapper.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "analytics/analytics_handler.h"
#include "analytics/analytics_types.h"
#include "platform/analytics_sdk/local/analytics_sdk_test_control.h"
#include "platform/analytics_sdk/local/local_analytics_sdk.h"
#include "platform/analytics_sdk/local/logged_event.h"
#include "platform/core/event_hook.h"
#include "platform/core/type_registry.h"
#include "platform/device/fake_device_services.h"
#include "support/engine_fixture.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The local SDK, noting each call the handler makes after the check, with the thread it came on
// and whether the handler's flag was already up.
class WatchedSdk final : public AnalyticsSdk {
  public:
    explicit WatchedSdk(LocalAnalyticsOptions options) : local(std::move(options)) {}

    // Passed on without a note, so the list of calls stays empty when the handler stops at the
    // check. The failed-check test relies on this.
    DependencyCheck check_dependencies(DependencyCheck::Continuation on_done) override {
        return local.check_dependencies(std::move(on_done));
    }
    const AnalyticsApp& default_app() override {
        // The note is taken before the call is passed on, so it records the handler's flag as it
        // stood when the handler made the call.
        note("default app");
        return local.default_app();
    }
    void set_collection_enabled(bool enabled) override {
        note(enabled ? "collection on" : "collection off");
        local.set_collection_enabled(enabled);
    }
    // Events are not noted either: tests read them from the file, and the expected count of two
    // calls covers the set-up steps alone.
    void log_event(std::string_view name) override { local.log_event(name); }

    struct Call {
        std::string what;
        std::thread::id thread;
        bool flag_was_up;
    };
    // Returns a copy made under the lock, because the SDK's worker may be adding a call while the
    // test thread reads.
    std::vector<Call> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    LocalAnalyticsSdk local;

  private:
    void note(std::string what) {
        AnalyticsHandler* handler = AnalyticsHandler::instance.get();
        std::lock_guard lock(mutex_);
        // With no handler alive the flag counts as down; the null test comes first so that nothing
        // is read through an empty instance.
        calls_.push_back({std::move(what), std::this_thread::get_id(),
                          handler && handler->isAnalyticsEnabled.load()});
    }

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

class AnalyticsHandlerTest : public testing::EngineFixture {
  protected:
    AnalyticsHandlerTest() {
        register_analytics_types(type_registry());
        engine_.services().provide<DeviceServices>(device_);
        engine_.services().provide<AnalyticsSdk>(sdk_);
        // The menu carries the handler, with the rest of the menu after it.
        add_scene("Loadingscene", [](Scene& scene) {
            scene.create_object("AnalyticsHandler").add_component<AnalyticsHandler>();
            // A second object beside the handler lets the reload test tell the removal of the
            // handler's copy from the loss of the whole menu.
            scene.create_object("MenuButton");
        });
        add_scene("garage", {});
    }

    // Loads the menu and runs the frame in which the handler first starts.
    AnalyticsHandler& open_menu() {
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(engine_.scenes().load_now("Loadingscene").ok());
        frame();
        return *AnalyticsHandler::instance;
    }
    // Lets the SDK's worker finish the check it was given.
    void finish_check() {
        // The release has to come first, since a held check cannot complete and the wait would not
        // end. With no check started, both calls simply return, as the offline cases of the
        // reachability test need.
        control_.release_checks();
        control_.wait_for_checks();
    }
    std::vector<std::string> events_written() const {
        std::vector<std::string> names;
        for (const auto& event : read_logged_events(sdk_->local.events_path()))
            names.push_back(event.name);
        return names;
    }
    std::vector<LogLine> error_lines() {
        std::vector<LogLine> errors;
        for (const auto& line : log_.sink().lines()) {
            if (line.level == LogLevel::kError)
                errors.push_back(line);
        }
        return errors;
    }

    // Declaration order matters: the SDK takes its path from data_dir_, and control_ refers to the
    // SDK's local part, so each member must be built after the one it uses.
    TempDir data_dir_;
    std::shared_ptr<FakeDeviceServices> device_ = std::make_shared<FakeDeviceServices>();
    std::shared_ptr<WatchedSdk> sdk_ =
        std::make_shared<WatchedSdk>(LocalAnalyticsOptions{.data_dir = data_dir_.path()});
    AnalyticsSdkTestControl control_{sdk_->local};
};

TEST_F(AnalyticsHandlerTest, OfflineAtStartNeverStartsTheCheckEvenOnceBackOnline) {
    device_->set_reachability(NetworkReachability::kNotReachable);
    AnalyticsHandler& handler = open_menu();
    handler._SendEvents("menu_play");

    // Going online after the first frame changes nothing, even over 5 s: the handler does not look
    // at reachability again. Both events are dropped without a log line.
    device_->set_reachability(NetworkReachability::kViaLocalAreaNetwork);
    run_for(5.0);
    handler._SendEvents("menu_garage");

    EXPECT_EQ(control_.checks_started(), 0);
    EXPECT_FALSE(handler.isAnalyticsEnabled.load());
    EXPECT_THAT(events_written(), IsEmpty());
    EXPECT_THAT(log_.sink().lines(), IsEmpty());
}

struct ReachabilityCase {
    const char* name;
    NetworkReachability reachability;
    bool checks;
};

// Makes a failing case print its name; without this, GoogleTest would print the struct as raw
// bytes.
void PrintTo(const ReachabilityCase& c, std::ostream* out) {
    *out << c.name;
}

class AnalyticsReachabilityTest : public AnalyticsHandlerTest,
                                  public ::testing::WithParamInterface<ReachabilityCase> {};

TEST_P(AnalyticsReachabilityTest, CheckStartsOnlyOverMobileDataOrALocalNetwork) {
    device_->set_reachability(GetParam().reachability);
    open_menu();
    finish_check();
    EXPECT_EQ(control_.checks_started(), GetParam().checks ? 1 : 0);
    EXPECT_EQ(AnalyticsHandler::instance->isAnalyticsEnabled.load(), GetParam().checks);
}

// The value 3 matches none of the named kinds used here. It must not start a check, so a handler
// that merely tested for "not kNotReachable" would fail this case.
INSTANTIATE_TEST_SUITE_P(
    Reachability, AnalyticsReachabilityTest,
    ::testing::Values(
        ReachabilityCase{"NotReachable", NetworkReachability::kNotReachable, false},
        ReachabilityCase{"MobileData", NetworkReachability::kViaCarrierDataNetwork, true},
        ReachabilityCase{"LocalNetwork", NetworkReachability::kViaLocalAreaNetwork, true},
        ReachabilityCase{"UnknownKind", static_cast<NetworkReachability>(3), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsHandlerTest, EventsBeforeTheCheckCompletesAreDroppedAndLaterOnesReachTheFile) {
    control_.hold_checks();
    AnalyticsHandler& handler = open_menu();
    ASSERT_EQ(control_.checks_started(), 1);
    handler._SendEvents("too_early");
    frames(10);
    handler._SendEvents("still_early");
    EXPECT_FALSE(handler.isAnalyticsEnabled.load());

    finish_check();
    // Sent with no frame in between, so the flag has to take effect straight from the worker and
    // not at the next turn of the main loop.
    handler._SendEvents("menu_play");
    frame();
    handler._SendEvents("menu_garage");

    EXPECT_TRUE(handler.isAnalyticsEnabled.load());
    // Exactly the two later events: the earlier ones were dropped, not queued for delivery once
    // the check completed.
    EXPECT_THAT(events_written(), ElementsAre("menu_play", "menu_garage"));
    std::vector<WatchedSdk::Call> calls = sdk_->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "default app");
    EXPECT_EQ(calls[1].what, "collection on");
    for (const auto& call : calls) {
        EXPECT_NE(call.thread, std::this_thread::get_id()) << call.what << " on the main thread";
        EXPECT_FALSE(call.flag_was_up) << "the flag went up before " << call.what;
    }
    EXPECT_THAT(error_lines(), IsEmpty());
}

TEST_F(AnalyticsHandlerTest, FailedCheckWritesOneErrorLineWithTheStatusNameAndEventsStayDropped) {
    control_.set_check_outcome(DependencyStatus::kMissingConfiguration);
    AnalyticsHandler& handler = open_menu();
    finish_check();
    handler._SendEvents("menu_play");
    run_for(1.0);
    handler._SendEvents("menu_garage");

    std::vector<LogLine> errors = error_lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Could not resolve all Mervane dependencies: MissingConfiguration");
    EXPECT_EQ(log_.sink().lines().size(), 1u);
    EXPECT_FALSE(handler.isAnalyticsEnabled.load());
    EXPECT_THAT(sdk_->calls(), IsEmpty());
    EXPECT_THAT(events_written(), IsEmpty());
}

TEST_F(AnalyticsHandlerTest, UnwritableDataDirectoryIsReportedByItsStatusName) {
    // A plain file now occupies the name "analytics", so the SDK cannot make its events directory
    // there and the check fails.
    write_file(data_dir_.path() / "analytics", "a file where the directory belongs");
    open_menu();
    finish_check();
    EXPECT_TRUE(log_.sink().contains(
        "Could not resolve all Mervane dependencies: UnwritableEventsDirectory"));
}

TEST_F(AnalyticsHandlerTest, HandlerInAReloadedMenuRemovesItselfAndTheFirstStaysInCharge) {
    AnalyticsHandler& first = open_menu();
    finish_check();
    ASSERT_TRUE(first.isAnalyticsEnabled.load());

    ASSERT_TRUE(engine_.scenes().request_switch("garage").ok());
    frame();
    ASSERT_TRUE(engine_.scenes().request_switch("Loadingscene").ok());
    frame();
    frame();

    // The first handler lives on outside the active scene: the engine-wide search still finds it,
    // while the search in the reloaded menu finds no handler object at all.
    EXPECT_EQ(AnalyticsHandler::instance.get(), &first);
    EXPECT_EQ(engine_.scenes().find_component<AnalyticsHandler>(), &first);
    EXPECT_EQ(active_scene().find("AnalyticsHandler"), nullptr) << "the copy is still there";
    EXPECT_NE(active_scene().find("MenuButton"), nullptr);
    EXPECT_TRUE(first.isAnalyticsEnabled.load());
    // Still one check, so the copy removed itself without starting its own.
    EXPECT_EQ(control_.checks_started(), 1);
    first._SendEvents("back_in_menu");
    EXPECT_THAT(events_written(), ElementsAre("back_in_menu"));
}

TEST_F(AnalyticsHandlerTest, ButtonHookSendsItsEventThroughTheRegisteredOperation) {
    AnalyticsHandler& handler = open_menu();
    finish_check();
    EventHook on_press;
    on_press.add_binding({Handle<SceneObject>(handler.object()), "AnalyticsHandler", "_SendEvents",
                          std::string("menu_play")});
    on_press.invoke();
    // The second press gives a second event, so a binding is not used up by its first call.
    on_press.invoke();

    EXPECT_THAT(events_written(), ElementsAre("menu_play", "menu_play"));
    const TypeInfo& type = *type_registry().find("AnalyticsHandler");
    EXPECT_EQ(*type.find_field("isAnalyticsEnabled")->get(&handler).as<bool>(), true);
    EXPECT_TRUE(type.find_field("instance")->class_wide);
    EXPECT_TRUE(type.find_operation("InitAnalytics"));
}

TEST_F(AnalyticsHandlerTest, CallingInitAnalyticsAgainStartsNoSecondCheck) {
    AnalyticsHandler& handler = open_menu();
    // The first frame has already started a check, so this call through the registry is the second
    // request and must leave the count at 1.
    ASSERT_TRUE(type_registry().invoke(handler, "InitAnalytics").ok());
    finish_check();
    EXPECT_EQ(control_.checks_started(), 1);
}

}  // namespace
}  // namespace lakerace
