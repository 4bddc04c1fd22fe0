/*
 * Turns script lines into calls on the simulated ads SDK, either directly or through its test
 * control. Handlers that take a slot or ad unit resolve that word first and return the reason as a
 * failed Status before anything in the SDK is changed. They run inside on_sdk, which has the SDK
 * deliver what is due once the handler is done. earn_reward lets game time pass by itself, and
 * keep_ads_sdk_in_step makes the SDK's clock follow those frames.
 */
#include "ads/ads_script_commands.h"

#include <optional>

#include <fmt/format.h>

#include "ads/ads_script_support.h"
#include "platform/script/script_line.h"

namespace lakerace {

namespace {

using ads_script::controller_of;
using ads_script::find_slot;
using ads_script::on_sdk;
using ads_script::size_of;
using ads_script::Slot;
using ads_script::slot_named;
using ads_script::unit_named;

// A script never watches a rewarded ad for more than an hour of frames.
constexpr long kMaxRewardFrames = 60L * 60 * 60;

// Serves both "ads fill next" and "ads fail next"; `fill` tells which. args[1] is read only when
// failing, since filling takes no message.
Status force_next_load(const ScriptArgs& args, ScriptContext& context, AdsSdkTestControl& control,
                       bool fill) {
    Status status = Status::success();
    auto unit = unit_named(args[0], context, status);
    if (!unit)
        return status;
    // The code is kNoFill even with the script's own message, so a custom text cannot stand for
    // another kind of failure.
    if (fill)
        control.fill_next_load(*unit);
    else
        control.fail_next_load(
            *unit, args.size() > 1 ? AdError{AdErrorCode::kNoFill, args[1]} : AdError::no_fill());
    return Status::success();
}

// "failed-to-load" and "failed to load" both name that event.
std::optional<AdEventKind> event_named(std::string name) {
    // `name` is a copy, so the hyphens can be replaced in place while the caller keeps args[1] as
    // written for its error messages.
    for (char& c : name) {
        if (c == '-')
            c = ' ';
    }
    // Names are compared with ad_event_name, so the script's words follow that function. A kind
    // left out of this list cannot be fired from a script, even if event_of handles it.
    for (AdEventKind kind :
         {AdEventKind::kLoaded, AdEventKind::kFailedToLoad, AdEventKind::kOpening,
          AdEventKind::kClosed, AdEventKind::kFailedToShow, AdEventKind::kPaid,
          AdEventKind::kUserEarnedReward}) {
        if (ad_event_name(kind) == name)
            return kind;
    }
    return std::nullopt;
}

// The event args[1] with its arguments from args[2] on.
std::optional<AdEvent> event_of(const ScriptArgs& args, Status& status) {
    auto kind = event_named(args[1]);
    if (!kind) {
        status = Status::failure(fmt::format(
            "\"{}\" is not an ad event (loaded, failed-to-load, opening, closed, failed-to-show, "
            "paid, user-earned-reward)",
            args[1]));
        return std::nullopt;
    }
    // The slot and the event come first, so args needs at least two entries; with fewer, this
    // unsigned subtraction would wrap to a huge count. "ads fire banner paid USD 1500" has four
    // arguments and gives 2.
    const size_t extra = args.size() - 2;
    auto message = [&](AdError fallback) {
        return extra ? AdError{fallback.code, args[2]} : std::move(fallback);
    };
    // A case that breaks out has been given too many arguments and shares the message below the
    // switch. paid and user-earned-reward can also get too few or unreadable ones, so they report
    // for themselves.
    switch (*kind) {
        case AdEventKind::kFailedToLoad:
            if (extra <= 1)
                return AdEvent::failed_to_load(message(AdError::no_fill()));
            break;
        case AdEventKind::kFailedToShow:
            if (extra <= 1)
                return AdEvent::failed_to_show(message(AdError::not_ready()));
            break;
        case AdEventKind::kPaid:
            // A value that is not a whole number falls through to the same message as a wrong
            // count: "paid USD 1.5" and "paid USD" both end there.
            if (extra == 2) {
                if (auto micros = parse_whole_number(args[3]))
                    return AdEvent::paid({args[2], static_cast<std::int64_t>(*micros)});
            }
            status = Status::failure("paid takes a currency code and a value in micros");
            return std::nullopt;
        case AdEventKind::kUserEarnedReward:
            if (extra == 1) {
                if (auto amount = parse_number(args[2]))
                    return AdEvent::user_earned_reward({*amount});
            }
            status = Status::failure("user-earned-reward takes the amount");
            return std::nullopt;
        case AdEventKind::kLoaded:
            if (!extra)
                return AdEvent::loaded();
            break;
        case AdEventKind::kOpening:
            if (!extra)
                return AdEvent::opening();
            break;
        case AdEventKind::kClosed:
            if (!extra)
                return AdEvent::closed();
            break;
    }
    status = Status::failure(fmt::format("too many arguments for the {} event", args[1]));
    return std::nullopt;
}

// The slot is checked before the controller, so a misspelt slot is reported as such even when no
// controller exists yet.
Status fire(const ScriptArgs& args, ScriptContext& context, AdsSdkTestControl& control) {
    Status status = Status::success();
    const Slot* slot = slot_named(args[0], status);
    if (!slot)
        return status;
    AdsController* controller = controller_of(context, status);
    // Without a controller the event is not parsed, so event_of cannot overwrite the status that
    // names the missing controller. An empty `event` then covers both failures.
    auto event = controller ? event_of(args, status) : std::nullopt;
    if (!event)
        return status;
    return control.fire(slot->ad(*controller), *event);
}

// Runs frames while the rewarded ad is up until the SDK reports the reward earned, then one
// more so the game has handled the report.
Status earn_reward(ScriptContext& context, SimulatedAdsSdk& sdk) {
    for (long frames = 0; frames < kMaxRewardFrames; ++frames) {
        // Read again on each turn, because the frame just run may have closed the ad; that ends
        // the wait with a failure instead of running out the limit of 216,000 frames.
        auto up = sdk.screen().full_screen;
        if (!up || up->format != AdFormat::kRewarded)
            return Status::failure("expected a rewarded ad on screen to watch, found none");
        if (up->reward_earned) {
            context.frame();
            return Status::success();
        }
        context.frame();
    }
    return Status::failure("the rewarded ad earned nothing in an hour of frames");
}

// Banners of the slot's ad unit, or of the unit named, take that size on screen.
Status set_banner_size(const ScriptArgs& args, ScriptContext& context, AdsSdkTestControl& control) {
    // find_slot and not slot_named, because a word that is no slot is a valid argument here: it is
    // taken as an ad unit. Only a known slot of another format is refused.
    const Slot* slot = find_slot(args[0]);
    if (slot && slot->format != AdFormat::kBanner)
        return Status::failure(fmt::format("\"{}\" is not a banner slot", args[0]));
    auto size = size_of(args[1]);
    // size_of limits only the magnitude, so zero and negative sides are turned away here.
    if (!size || size->first <= 0.0f || size->second <= 0.0f)
        return Status::failure(
            fmt::format("\"{}\" is not a banner size in pixels like 480x75", args[1]));
    Status status = Status::success();
    auto unit = unit_named(args[0], context, status);
    if (!unit)
        return status;
    // The size belongs to the ad unit, so if the banner and native slots have the same unit,
    // setting one sets both.
    control.set_banner_pixels(*unit, size->first, size->second);
    return Status::success();
}

}  // namespace

// An entry gives the command's words, argument pattern, help text, smallest and largest argument
// count, and handler. Handlers index their required arguments without checking, so the counts must
// agree with them: set_banner_size reads args[1] and needs 2.
void register_ads_script_commands(ScriptCommands& commands) {
    commands.add(
        {"ads init now", "",
         "the ads SDK's initialisation, asked for now or later, completes at once", 0, 0,
         on_sdk([](const ScriptArgs&, ScriptContext&, SimulatedAdsSdk&, AdsSdkTestControl& c) {
             c.initialize_now();
             return Status::success();
         })});
    commands.add(
        {"ads init never", "", "the ads SDK's initialisation never completes (until ads init now)",
         0, 0,
         on_sdk([](const ScriptArgs&, ScriptContext&, SimulatedAdsSdk&, AdsSdkTestControl& c) {
             c.initialize_never();
             return Status::success();
         })});
    commands.add(
        {"ads fill next", "SLOT|UNIT",
         "the next load of the ad unit (or of the controller slot banner, native, "
         "interstitial1, interstitial2 or rewarded) fills",
         1, 1,
         on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk&,
                   AdsSdkTestControl& c) { return force_next_load(args, context, c, true); })});
    commands.add(
        {"ads fail next", "SLOT|UNIT [MESSAGE]",
         "the next load of the ad unit or slot fails with MESSAGE (\"No fill.\")", 1, 2,
         on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk&,
                   AdsSdkTestControl& c) { return force_next_load(args, context, c, false); })});
    commands.add({"ads fire", "SLOT EVENT [ARGUMENTS]",
                  "the slot's ad gets EVENT: loaded, failed-to-load [MESSAGE], opening, closed, "
                  "failed-to-show [MESSAGE], paid CURRENCY MICROS, user-earned-reward AMOUNT",
                  2, 4,
                  on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk&,
                            AdsSdkTestControl& c) { return fire(args, context, c); })});
    commands.add({"ads earn reward", "",
                  "runs frames while the player watches the rewarded ad on screen until the SDK "
                  "reports the reward, and one more for the game to take it",
                  0, 0,
                  on_sdk([](const ScriptArgs&, ScriptContext& context, SimulatedAdsSdk& sdk,
                            AdsSdkTestControl&) { return earn_reward(context, sdk); })});
    commands.add(
        {"ads close full-screen", "", "the player closes the full-screen ad that is up", 0, 0,
         on_sdk([](const ScriptArgs&, ScriptContext&, SimulatedAdsSdk& sdk, AdsSdkTestControl&) {
             if (sdk.close_full_screen_ad())
                 return Status::success();
             return Status::failure("expected a full-screen ad to close, found none up");
         })});
    commands.add({"banner size", "SLOT|UNIT WIDTHxHEIGHT",
                  "banners of the ad unit (or of the controller's banner or native slot), made "
                  "before or after, take WIDTHxHEIGHT pixels on screen",
                  2, 2,
                  on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk&,
                            AdsSdkTestControl& c) { return set_banner_size(args, context, c); })});
    ads_script::register_ads_expect_script_commands(commands);
}

void keep_ads_sdk_in_step(ScriptContext& context) {
    SimulatedAdsSdk* sdk = context.engine().services().find<SimulatedAdsSdk>();
    if (!sdk)
        return;
    // The hook keeps its own control, and `mutable` lets it call advance on that copy. The SDK is
    // looked up once, above, so one added later is not driven.
    context.before_each_frame([control = AdsSdkTestControl(*sdk), &context]() mutable {
        control.advance(context.frame_seconds());
    });
}

}  // namespace lakerace
