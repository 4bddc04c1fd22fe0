// What the advertising layer's scenario-script commands share: the controller's ad slots by
// the names scripts use, the services they reach, and the wrapper that runs a command against
// the simulated ads SDK's test control.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "ads/ads_controller.h"
#include "platform/ads_sdk/simulated/ads_sdk_test_control.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"

namespace lakerace::ads_script {

constexpr float kPixelTolerance = 0.01f;

// The controller's five ad slots by the names scripts use.
struct Slot {
    std::string_view name;
    AdFormat format;
    std::string AdsController::*unit;
    std::shared_ptr<AdObject> (*ad)(const AdsController&);
};

// The slot a script names "banner", "native", "interstitial1", "interstitial2" or "rewarded";
// nullptr for any other word.
const Slot* find_slot(std::string_view name);
// The slot `name`, or nullptr with `status` saying it is none.
const Slot* slot_named(std::string_view name, Status& status);

// The service of type T, or nullptr with `status` naming `what` is missing.
template <class T>
T* service(ScriptContext& context, const char* what, Status& status) {
    T* found = context.engine().services().find<T>();
    if (!found)
        status = Status::failure(fmt::format("the ads commands need {}", what));
    return found;
}

SimulatedAdsSdk* sdk_of(ScriptContext& context, Status& status);
AdsController* controller_of(ScriptContext& context, Status& status);
// The ad unit a script names directly or through a slot of the controller.
std::optional<std::string> unit_named(const std::string& name, ScriptContext& context,
                                      Status& status);
// "320x50" as a width and a height in pixels, within what any screen holds.
std::optional<std::pair<float, float>> size_of(const std::string& text);

// An SDK command: `act` runs with the SDK's test control, then the SDK delivers what is due,
// so the SDK's own log lines are there for the next line of the script.
template <class Act>
ScriptHandler on_sdk(Act act) {
    return [act](const ScriptArgs& args, ScriptContext& context) {
        Status status = Status::success();
        SimulatedAdsSdk* sdk = sdk_of(context, status);
        if (!sdk)
            return status;
        AdsSdkTestControl control(*sdk);
        status = act(args, context, *sdk, control);
        control.advance(0.0);
        return status;
    };
}

// The expectations on what is on screen, the controller's slots and the backdrops drawn.
void register_ads_expect_script_commands(ScriptCommands& commands);

}  // namespace lakerace::ads_script
