/*
 * Sets what a fake phone reports to the game, and compares what the game asked of that phone with
 * what a script expects. The handlers are lambdas wrapped by on_device, which finds the fake among
 * the engine's services when a command runs, so registering them needs no device. Numbers are
 * range-checked before the fake is touched, and a refused one leaves it as it was. Handlers that
 * read args[0] outright rely on the minimum of one argument declared beside them.
 */
#include "platform/script/device_script_commands.h"

#include <limits>

#include <fmt/format.h>

#include "platform/device/fake_device_services.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_line.h"

namespace lakerace {

namespace {

constexpr std::string_view kDefaultApiLevelFailure = "the Java bridge is not available";

// Every device command steers the fake the script runner installs.
FakeDeviceServices* device_of(ScriptContext& context, Status& status) {
    auto* device = context.engine().services().find<FakeDeviceServices>();
    if (!device)
        status = Status::failure("the device commands need the scripted device services");
    return device;
}

// A device command: `act` runs on the fake device when there is one.
template <class Act>
ScriptHandler on_device(Act act) {
    // The handler is kept in the command table and outlives this call, so act is captured by
    // value; a reference would dangle. Without a device, the failure device_of put in status is
    // returned and act does not run.
    return [act](const ScriptArgs& args, ScriptContext& context) {
        Status status = Status::success();
        FakeDeviceServices* device = device_of(context, status);
        return device ? act(args, *device) : status;
    };
}

std::optional<int> whole_number_in(const std::string& text, long long low, long long high) {
    auto number = parse_whole_number(text);
    // Both ends are allowed. The test runs on the wide number before it is narrowed, so 4294967297
    // is refused where a bare cast could turn it into 1.
    if (!number || *number < low || *number > high)
        return std::nullopt;
    return static_cast<int>(*number);
}

std::string quoted_list(const std::vector<std::string>& items) {
    if (items.empty())
        return "none";
    std::string text;
    // The first item adds at least its two quotes, so text is empty just once and the comma still
    // comes before later items when the first one is an empty string.
    for (const std::string& item : items)
        text += (text.empty() ? "\"" : ", \"") + item + "\"";
    return text;
}

Status expect_links(const ScriptArgs& args, FakeDeviceServices& device) {
    const std::vector<std::string>& opened = device.opened_links();
    // Comparing the whole vectors checks number, order and repeats at once: A B matches neither B
    // A nor A B B. With no arguments the expected list is empty, which matches when no link was
    // opened.
    if (opened == args)
        return Status::success();
    return Status::failure(fmt::format("expected the links opened to be {}, found {}",
                                       quoted_list(args), quoted_list(opened)));
}

Status expect_awake(FakeDeviceServices& device, bool awake) {
    if (device.screen_kept_awake() == awake)
        return Status::success();
    return Status::failure(fmt::format("expected the screen {}, found it {}",
                                       awake ? "kept awake" : "allowed to sleep",
                                       awake ? "allowed to sleep" : "kept awake"));
}

}  // namespace

void register_device_script_commands(ScriptCommands& commands) {
    commands.add({"device reachability", "0|1|2",
                  "the internet is not reachable (0), reachable over mobile data (1) or over a "
                  "local network (2)",
                  1, 1, on_device([](const ScriptArgs& args, FakeDeviceServices& device) {
                      // The range is checked before the cast to the enum, so 3 or -1 ends in a
                      // failure instead of reaching the fake.
                      auto value = whole_number_in(args[0], 0, 2);
                      if (!value)
                          return Status::failure(
                              fmt::format("\"{}\" is not a reachability of 0, 1 or 2", args[0]));
                      device.set_reachability(static_cast<NetworkReachability>(*value));
                      return Status::success();
                  })});
    commands.add({"device model", "NAME", "the device reports the model name NAME", 1, 1,
                  on_device([](const ScriptArgs& args, FakeDeviceServices& device) {
                      device.set_device_model(args[0]);
                      return Status::success();
                  })});
    commands.add({"device memory", "MB", "the device has MB megabytes of system memory", 1, 1,
                  on_device([](const ScriptArgs& args, FakeDeviceServices& device) {
                      auto megabytes = whole_number_in(args[0], 0, std::numeric_limits<int>::max());
                      if (!megabytes)
                          return Status::failure(
                              fmt::format("\"{}\" is not a number of megabytes", args[0]));
                      device.set_system_memory_mb(*megabytes);
                      return Status::success();
                  })});
    commands.add({"device api-level", "LEVEL", "reading the platform API level gives LEVEL", 1, 1,
                  on_device([](const ScriptArgs& args, FakeDeviceServices& device) {
                      auto level = whole_number_in(args[0], 1, 1000);
                      if (!level)
                          return Status::failure(
                              fmt::format("\"{}\" is not an API level from 1 to 1000", args[0]));
                      device.set_api_level(*level);
                      return Status::success();
                  })});
    // This name begins with the whole name of the command above. Matching takes the longest run of
    // leading words, so "device api-level fails" lands here and is not read as a LEVEL of "fails".
    commands.add({"device api-level fails", "[MESSAGE]",
                  "reading the platform API level throws, with MESSAGE", 0, 1,
                  on_device([](const ScriptArgs& args, FakeDeviceServices& device) {
                      // MESSAGE is optional, so args may be empty and must be tested before
                      // args[0] is read.
                      device.fail_api_level_read(args.empty() ? std::string(kDefaultApiLevelFailure)
                                                              : args[0]);
                      return Status::success();
                  })});
    commands.add({"expect links", "[URL...]",
                  "exactly these links were opened, in this order (none: no link was opened)", 0,
                  -1, on_device([](const ScriptArgs& args, FakeDeviceServices& device) {
                      return expect_links(args, device);
                  })});
    commands.add({"expect screen awake", "", "the game keeps the screen from sleeping", 0, 0,
                  on_device([](const ScriptArgs&, FakeDeviceServices& device) {
                      return expect_awake(device, true);
                  })});
    commands.add({"expect screen may sleep", "", "the game lets the screen sleep", 0, 0,
                  on_device([](const ScriptArgs&, FakeDeviceServices& device) {
                      return expect_awake(device, false);
                  })});
}

}  // namespace lakerace
