/*
 * Lets scenario scripts steer the local analytics SDK's dependency checks and compare the
 * handler's flag and the written events with what they expect. Each command goes through on_sdk,
 * which finds the local SDK or fails the command. A marker in the script's command state records
 * that checks are held; settle reads it to decide whether waiting is possible. The same settle
 * runs after frames, so script lines see finished checks unless the script holds them.
 */
#include "analytics/analytics_script_commands.h"

#include <memory>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "analytics/analytics_handler.h"
#include "platform/analytics_sdk/dependency_status.h"
#include "platform/analytics_sdk/local/analytics_sdk_test_control.h"
#include "platform/analytics_sdk/local/local_analytics_sdk.h"
#include "platform/analytics_sdk/local/logged_event.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"

namespace lakerace {

namespace {

// Kept in the script's command state while the script holds the checks back.
struct HeldChecks {};

// Returns null when the engine has no local SDK, and then writes the reason into status, which the
// caller has to pass on. On success status is left as it was.
LocalAnalyticsSdk* sdk_of(ScriptContext& context, Status& status) {
    auto* sdk = context.engine().services().find<LocalAnalyticsSdk>();
    if (!sdk)
        status = Status::failure("the analytics commands need the local analytics SDK");
    return sdk;
}

// The marker's presence is the whole state: the hold command provides one, and the release command
// replaces it with an empty pointer, for which find gives null.
bool held(ScriptContext& context) {
    return context.command_state().find<HeldChecks>() != nullptr;
}

// Waiting on a held check would never end.
void settle(ScriptContext& context, LocalAnalyticsSdk& sdk) {
    if (!held(context))
        AnalyticsSdkTestControl(sdk).wait_for_checks();
}

// Turns act into a script handler that runs only with a local SDK at hand, so the commands below
// can take it by reference. Without one, the handler returns the failure that sdk_of wrote and act
// is not called.
template <class Act>
ScriptHandler on_sdk(Act act) {
    return [act](const ScriptArgs& args, ScriptContext& context) {
        Status status = Status::success();
        LocalAnalyticsSdk* sdk = sdk_of(context, status);
        return sdk ? act(args, context, *sdk) : status;
    };
}

// args[0] is there because the command is registered with exactly one argument. kAvailable is a
// known status but is refused like an unknown name, since it would make the checks succeed; the
// outcome set earlier then stays in force.
Status fail_checks(const ScriptArgs& args, LocalAnalyticsSdk& sdk) {
    auto status = dependency_status_from_name(args[0]);
    if (!status || *status == DependencyStatus::kAvailable) {
        return Status::failure(fmt::format(
            "\"{}\" is not a failure status (MissingConfiguration, UnwritableEventsDirectory)",
            args[0]));
    }
    AnalyticsSdkTestControl(sdk).set_check_outcome(*status);
    return Status::success();
}

// Settling first lets a check under way report before the flag is read. While checks are held,
// settle returns at once and the flag is read as it stands, which is how a script can observe the
// state before the report.
Status expect_enabled(ScriptContext& context, LocalAnalyticsSdk& sdk, bool enabled) {
    settle(context, sdk);
    AnalyticsHandler* handler = AnalyticsHandler::instance.get();
    // A missing handler fails both expectations, so expecting analytics to be disabled does not
    // pass merely because nothing was created.
    if (!handler)
        return Status::failure("there is no AnalyticsHandler");
    if (handler->isAnalyticsEnabled.load() == enabled)
        return Status::success();
    return Status::failure(fmt::format("expected analytics {}, found it {}",
                                       enabled ? "enabled" : "disabled",
                                       enabled ? "disabled" : "enabled"));
}

Status expect_events(const ScriptArgs& args, LocalAnalyticsSdk& sdk) {
    std::vector<std::string> names;
    for (const LoggedEvent& event : read_logged_events(sdk.events_path()))
        names.push_back(event.name);
    // The whole lists are compared, so order, repeats and extra events all count: with A, B
    // written, expecting B, A or only A fails. No arguments match an empty events file.
    if (names == args)
        return Status::success();
    auto listed = [](const std::vector<std::string>& list) {
        return list.empty() ? std::string("none") : fmt::format("{}", fmt::join(list, ", "));
    };
    return Status::failure(
        fmt::format("expected the analytics events {}, found {}", listed(args), listed(names)));
}

}  // namespace

// The two numbers in each entry are the fewest and the most arguments the command takes; -1 sets
// no upper limit.
void register_analytics_script_commands(ScriptCommands& commands) {
    commands.add({"analytics check succeeds", "",
                  "the analytics SDK's dependency checks report it available", 0, 0,
                  on_sdk([](const ScriptArgs&, ScriptContext&, LocalAnalyticsSdk& sdk) {
                      AnalyticsSdkTestControl(sdk).set_check_outcome(DependencyStatus::kAvailable);
                      return Status::success();
                  })});
    commands.add({"analytics check fails", "STATUS",
                  "the dependency checks fail with STATUS (MissingConfiguration, "
                  "UnwritableEventsDirectory)",
                  1, 1, on_sdk([](const ScriptArgs& args, ScriptContext&, LocalAnalyticsSdk& sdk) {
                      return fail_checks(args, sdk);
                  })});
    commands.add({"analytics hold checks", "",
                  "dependency checks started from now on wait until released", 0, 0,
                  on_sdk([](const ScriptArgs&, ScriptContext& context, LocalAnalyticsSdk& sdk) {
                      AnalyticsSdkTestControl(sdk).hold_checks();
                      context.command_state().provide(std::make_shared<HeldChecks>());
                      return Status::success();
                  })});
    commands.add({"analytics release checks", "",
                  "held dependency checks go on, and have reported when the next line runs", 0, 0,
                  on_sdk([](const ScriptArgs&, ScriptContext& context, LocalAnalyticsSdk& sdk) {
                      // An empty one reads as not there.
                      context.command_state().provide(std::shared_ptr<HeldChecks>());
                      // The marker must be cleared before settle, which would otherwise return
                      // without waiting, and the checks must be released before it, or the wait
                      // would not end.
                      AnalyticsSdkTestControl(sdk).release_checks();
                      settle(context, sdk);
                      return Status::success();
                  })});
    commands.add({"expect analytics enabled", "", "the AnalyticsHandler has analytics enabled", 0,
                  0, on_sdk([](const ScriptArgs&, ScriptContext& context, LocalAnalyticsSdk& sdk) {
                      return expect_enabled(context, sdk, true);
                  })});
    commands.add({"expect analytics disabled", "",
                  "the AnalyticsHandler has analytics not (yet) enabled", 0, 0,
                  on_sdk([](const ScriptArgs&, ScriptContext& context, LocalAnalyticsSdk& sdk) {
                      return expect_enabled(context, sdk, false);
                  })});
    commands.add({"expect events", "[NAME...]",
                  "exactly these analytics events were written to the events file, in order "
                  "(none: no event)",
                  0, -1, on_sdk([](const ScriptArgs& args, ScriptContext&, LocalAnalyticsSdk& sdk) {
                      return expect_events(args, sdk);
                  })});
}

void settle_analytics_checks_each_frame(ScriptContext& context) {
    auto* sdk = context.engine().services().find<LocalAnalyticsSdk>();
    if (!sdk)
        return;
    // The callback keeps a reference to the context and a plain pointer to the SDK, so both must
    // outlive the frames after which it runs.
    context.after_each_frame([&context, sdk] { settle(context, *sdk); });
}

}  // namespace lakerace
