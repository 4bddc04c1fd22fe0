#include "ads/ads_script_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ads/ads_controller.h"
#include "platform/ads_sdk/simulated/ads_sdk_test_control.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_line.h"
#include "platform/ui/recording_gui_painter.h"

namespace lakerace {

namespace {

// A script never watches a rewarded ad for more than an hour of frames.
constexpr long kMaxRewardFrames = 60L * 60 * 60;
constexpr float kPixelTolerance = 0.01f;
// Larger than any screen; keeps a size within what a float holds exactly.
constexpr double kMaxPixels = 16384;

// The controller's five ad slots by the names scripts use.
struct Slot {
    std::string_view name;
    AdFormat format;
    std::string AdsController::*unit;
    std::shared_ptr<AdObject> (*ad)(const AdsController&);
};

const std::array<Slot, 5> kSlots{{
    {"banner", AdFormat::kBanner, &AdsController::BannerID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.bannerView; }},
    {"native", AdFormat::kBanner, &AdsController::NativeBannerID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.bannerViewNative; }},
    {"interstitial1", AdFormat::kInterstitial, &AdsController::Interstitial1ID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.interstitial1; }},
    {"interstitial2", AdFormat::kInterstitial, &AdsController::Interstitial2ID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.interstitial2; }},
    {"rewarded", AdFormat::kRewarded, &AdsController::RewardedVideoID,
     [](const AdsController& c) -> std::shared_ptr<AdObject> { return c.rewardedAd; }},
}};

const Slot* find_slot(std::string_view name) {
    for (const Slot& slot : kSlots) {
        if (slot.name == name)
            return &slot;
    }
    return nullptr;
}

template <class T>
T* service(ScriptContext& context, const char* what, Status& status) {
    T* found = context.engine().services().find<T>();
    if (!found)
        status = Status::failure(fmt::format("the ads commands need {}", what));
    return found;
}

SimulatedAdsSdk* sdk_of(ScriptContext& context, Status& status) {
    return service<SimulatedAdsSdk>(context, "the simulated ads SDK", status);
}

AdsController* controller_of(ScriptContext& context, Status& status) {
    AdsController* controller = AdsController::find_existing(context.engine());
    if (!controller)
        status = Status::failure("there is no AdsController yet");
    return controller;
}

// The ad unit a script names directly or through a slot of the controller.
std::optional<std::string> unit_named(const std::string& name, ScriptContext& context,
                                      Status& status) {
    const Slot* slot = find_slot(name);
    if (!slot)
        return name;
    AdsController* controller = controller_of(context, status);
    if (!controller)
        return std::nullopt;
    return controller->*slot->unit;
}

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

Status force_next_load(const ScriptArgs& args, ScriptContext& context, AdsSdkTestControl& control,
                       bool fill) {
    Status status = Status::success();
    auto unit = unit_named(args[0], context, status);
    if (!unit)
        return status;
    if (fill)
        control.fill_next_load(*unit);
    else
        control.fail_next_load(
            *unit, args.size() > 1 ? AdError{AdErrorCode::kNoFill, args[1]} : AdError::no_fill());
    return Status::success();
}

// "failed-to-load" and "failed to load" both name that event.
std::optional<AdEventKind> event_named(std::string name) {
    for (char& c : name) {
        if (c == '-')
            c = ' ';
    }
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
    const size_t extra = args.size() - 2;
    auto message = [&](AdError fallback) {
        return extra ? AdError{fallback.code, args[2]} : std::move(fallback);
    };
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

Status fire(const ScriptArgs& args, ScriptContext& context, AdsSdkTestControl& control) {
    const Slot* slot = find_slot(args[0]);
    if (!slot)
        return Status::failure(fmt::format(
            "\"{}\" is not an ad slot (banner, native, interstitial1, interstitial2, rewarded)",
            args[0]));
    Status status = Status::success();
    AdsController* controller = controller_of(context, status);
    auto event = controller ? event_of(args, status) : std::nullopt;
    if (!event)
        return status;
    return control.fire(slot->ad(*controller), *event);
}

// Runs frames while the rewarded ad is up until the SDK reports the reward earned, then one
// more so the game has handled the report.
Status earn_reward(ScriptContext& context, SimulatedAdsSdk& sdk) {
    for (long frames = 0; frames < kMaxRewardFrames; ++frames) {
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

std::string describe(const ScreenState::Banner& banner) {
    return fmt::format("\"{}\" at {} {}x{}{}", banner.ad_unit_id,
                       EnumTraits<AdAnchor>::info().find(static_cast<int>(banner.anchor))->first,
                       banner.width, banner.height, banner.has_ad ? "" : " (no ad yet)");
}

// What a banner expectation asks for: a slot (its unit at its size) or a unit, and optionally
// the anchor and the size in pixels.
struct BannerWanted {
    std::string unit;
    std::optional<std::pair<float, float>> size;
    std::optional<AdAnchor> anchor;

    bool matches(const ScreenState::Banner& banner) const {
        return banner.has_ad && banner.ad_unit_id == unit &&
               (!anchor || banner.anchor == *anchor) &&
               (!size || (std::fabs(banner.width - size->first) < kPixelTolerance &&
                          std::fabs(banner.height - size->second) < kPixelTolerance));
    }
};

std::optional<std::pair<float, float>> size_of(const std::string& text) {
    auto size = parse_size(text);
    if (!size || std::fabs(size->first) > kMaxPixels || std::fabs(size->second) > kMaxPixels)
        return std::nullopt;
    return std::pair{static_cast<float>(size->first), static_cast<float>(size->second)};
}

// Banners of the slot's ad unit, or of the unit named, take that size on screen.
Status set_banner_size(const ScriptArgs& args, ScriptContext& context, AdsSdkTestControl& control) {
    const Slot* slot = find_slot(args[0]);
    if (slot && slot->format != AdFormat::kBanner)
        return Status::failure(fmt::format("\"{}\" is not a banner slot", args[0]));
    auto size = size_of(args[1]);
    if (!size || size->first <= 0.0f || size->second <= 0.0f)
        return Status::failure(
            fmt::format("\"{}\" is not a banner size in pixels like 480x75", args[1]));
    Status status = Status::success();
    auto unit = unit_named(args[0], context, status);
    if (!unit)
        return status;
    control.set_banner_pixels(*unit, size->first, size->second);
    return Status::success();
}

std::optional<BannerWanted> banner_wanted(const ScriptArgs& args, ScriptContext& context,
                                          Status& status) {
    BannerWanted wanted;
    if (const Slot* slot = find_slot(args[0])) {
        AdsController* controller = controller_of(context, status);
        if (!controller)
            return std::nullopt;
        if (slot->format != AdFormat::kBanner) {
            status = Status::failure(fmt::format("\"{}\" is not a banner slot", args[0]));
            return std::nullopt;
        }
        // Both banner slots may serve one unit; their sizes tell them apart.
        const std::shared_ptr<BannerView>& view =
            slot->name == "banner" ? controller->bannerView : controller->bannerViewNative;
        wanted.unit = controller->*slot->unit;
        wanted.size = view ? std::pair{view->width_in_pixels(), view->height_in_pixels()}
                           : std::pair{0.0f, 0.0f};
    } else {
        wanted.unit = args[0];
    }
    for (size_t i = 1; i < args.size(); ++i) {
        if (auto size = size_of(args[i])) {
            wanted.size = size;
        } else if (const auto* value = EnumTraits<AdAnchor>::info().find(args[i])) {
            wanted.anchor = static_cast<AdAnchor>(value->second);
        } else {
            status = Status::failure(fmt::format(
                "\"{}\" is neither an anchor (Top ... Center) nor a size like 320x50", args[i]));
            return std::nullopt;
        }
    }
    return wanted;
}

Status expect_banner(const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk& sdk,
                     bool shown) {
    Status status = Status::success();
    std::optional<BannerWanted> wanted;
    if (!args.empty()) {
        wanted = banner_wanted(args, context, status);
        if (!wanted)
            return status;
    }
    std::string found;
    bool any = false;
    for (const ScreenState::Banner& banner : sdk.screen().banners) {
        found += (found.empty() ? "" : ", ") + describe(banner);
        any = any || (wanted ? wanted->matches(banner) : banner.has_ad);
    }
    if (any == shown)
        return Status::success();
    std::string what = args.empty() ? std::string("banner")
                                    : fmt::format("banner matching \"{}\"", fmt::join(args, " "));
    return Status::failure(fmt::format("expected {} {} on screen, found {}", shown ? "a" : "no",
                                       what, found.empty() ? "no banner" : found));
}

Status expect_full_screen(const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk& sdk) {
    auto up = sdk.screen().full_screen;
    bool matches = false;
    if (args.empty()) {
        matches = !up;
    } else if (up && args[0] == "interstitial") {
        matches = up->format == AdFormat::kInterstitial;
    } else if (up) {
        Status status = Status::success();
        auto unit = unit_named(args[0], context, status);
        if (!unit)
            return status;
        const Slot* slot = find_slot(args[0]);
        matches = up->ad_unit_id == *unit && (!slot || up->format == slot->format);
    }
    if (matches)
        return Status::success();
    std::string found =
        up ? fmt::format("the {} ad of \"{}\"",
                         up->format == AdFormat::kRewarded ? "rewarded" : "interstitial",
                         up->ad_unit_id)
           : std::string("none");
    return Status::failure(fmt::format(
        "expected {} on screen, found {}",
        args.empty() ? std::string("no full-screen ad") : "the full-screen ad " + args[0], found));
}

Status expect_slot(const ScriptArgs& args, ScriptContext& context) {
    const Slot* slot = find_slot(args[0]);
    if (!slot)
        return Status::failure(fmt::format(
            "\"{}\" is not an ad slot (banner, native, interstitial1, interstitial2, rewarded)",
            args[0]));
    Status status = Status::success();
    AdsController* controller = controller_of(context, status);
    SimulatedAdsSdk* sdk = controller ? sdk_of(context, status) : nullptr;
    if (!sdk)
        return status;
    const std::shared_ptr<AdObject> ad = slot->ad(*controller);
    const std::string found = !ad                                      ? "empty"
                              : AdsSdkTestControl(*sdk).is_loaded(*ad) ? "loaded"
                                                                       : "unloaded";
    const std::string& wanted = args[1];
    if (wanted != "empty" && wanted != "present" && wanted != "loaded" && wanted != "unloaded")
        return Status::failure(
            fmt::format("\"{}\" is not empty, present, loaded or unloaded", wanted));
    if (wanted == found || (wanted == "present" && found != "empty"))
        return Status::success();
    return Status::failure(
        fmt::format("expected the {} slot {}, found it {}", args[0], wanted, found));
}

std::string describe(const std::vector<PixelRect>& rects) {
    if (rects.empty())
        return "nothing";
    std::string text;
    for (const PixelRect& r : rects)
        text += fmt::format("{}{} {} {} {}", text.empty() ? "" : ", ", r.x, r.y, r.width, r.height);
    return text;
}

Status expect_backdrops(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    auto* painter = service<RecordingGuiPainter>(context, "the recording GUI painter", status);
    if (!painter)
        return status;
    if (args.size() % 4 != 0)
        return Status::failure("give each rectangle as X Y WIDTH HEIGHT");
    std::vector<PixelRect> wanted;
    for (size_t i = 0; i < args.size(); i += 4) {
        std::array<float, 4> values{};
        for (size_t j = 0; j < 4; ++j) {
            auto number = parse_number(args[i + j]);
            if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
                return Status::failure(
                    fmt::format("\"{}\" is not a number of pixels", args[i + j]));
            values[j] = static_cast<float>(*number);
        }
        wanted.push_back({values[0], values[1], values[2], values[3]});
    }
    std::vector<PixelRect> drawn;
    for (const RecordingGuiPainter::Draw& draw : painter->last_pass())
        drawn.push_back(draw.rect);
    auto near = [](const PixelRect& a, const PixelRect& b) {
        return std::fabs(a.x - b.x) < kPixelTolerance && std::fabs(a.y - b.y) < kPixelTolerance &&
               std::fabs(a.width - b.width) < kPixelTolerance &&
               std::fabs(a.height - b.height) < kPixelTolerance;
    };
    if (std::equal(wanted.begin(), wanted.end(), drawn.begin(), drawn.end(), near))
        return Status::success();
    return Status::failure(fmt::format("expected the last GUI pass to draw {}, found {}",
                                       describe(wanted), describe(drawn)));
}

}  // namespace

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
    commands.add(
        {"expect banner", "SLOT|UNIT [ANCHOR] [WIDTHxHEIGHT]",
         "a banner of the slot or ad unit is on screen with an ad, at ANCHOR, "
         "WIDTHxHEIGHT pixels",
         1, 3,
         on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk& sdk,
                   AdsSdkTestControl&) { return expect_banner(args, context, sdk, true); })});
    commands.add(
        {"expect no banner", "[SLOT|UNIT [ANCHOR] [WIDTHxHEIGHT]]",
         "no banner (of the slot or ad unit) is on screen with an ad", 0, 3,
         on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk& sdk,
                   AdsSdkTestControl&) { return expect_banner(args, context, sdk, false); })});
    commands.add(
        {"expect full-screen", "interstitial|SLOT|UNIT",
         "a full-screen ad is up: any interstitial, the ad of a slot or of an ad unit", 1, 1,
         on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk& sdk,
                   AdsSdkTestControl&) { return expect_full_screen(args, context, sdk); })});
    commands.add(
        {"expect no full-screen", "", "no full-screen ad is up", 0, 0,
         on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk& sdk,
                   AdsSdkTestControl&) { return expect_full_screen(args, context, sdk); })});
    commands.add({"expect ad slot", "SLOT empty|present|loaded|unloaded",
                  "the controller's slot holds no ad, an ad, a loaded ad, or an ad not loaded "
                  "(loading, failed or shown)",
                  2, 2, expect_slot});
    commands.add({"expect backdrops", "[X Y WIDTH HEIGHT]...",
                  "the last GUI pass drew exactly these rectangles, in order (none: it drew "
                  "nothing)",
                  0, -1, expect_backdrops});
}

void keep_ads_sdk_in_step(ScriptContext& context) {
    SimulatedAdsSdk* sdk = context.engine().services().find<SimulatedAdsSdk>();
    if (!sdk)
        return;
    context.before_each_frame([control = AdsSdkTestControl(*sdk), &context]() mutable {
        control.advance(context.frame_seconds());
    });
}

}  // namespace lakerace
