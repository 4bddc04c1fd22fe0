/*
 * Script commands that check what the player would see of the ads: banners, the full-screen ad,
 * the state of the controller's slots and the backdrops drawn behind banners. Each handler reads
 * the current state once, compares it with its arguments and returns success or a failure that
 * tells what was found instead; none of them waits or changes the ads. Screen checks ask the
 * simulated SDK, slot checks go through the controller, and backdrop checks read the recording
 * painter's last pass. Handlers index their arguments without testing the count, so they rely on
 * the limits given at registration.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ads/ads_script_support.h"
#include "platform/script/script_line.h"
#include "platform/ui/recording_gui_painter.h"

namespace lakerace::ads_script {

namespace {

// Text for one banner in a failure message. The anchor must be a value the enum table lists,
// because the lookup result is used directly.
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

    // A view that has no ad yet never matches, even with the right unit, anchor and size. Parts
    // left unset are not compared, and each side of the size may differ by less than
    // kPixelTolerance.
    bool matches(const ScreenState::Banner& banner) const {
        return banner.has_ad && banner.ad_unit_id == unit &&
               (!anchor || banner.anchor == *anchor) &&
               (!size || (std::fabs(banner.width - size->first) < kPixelTolerance &&
                          std::fabs(banner.height - size->second) < kPixelTolerance));
    }
};

// Turns the arguments into a BannerWanted. An empty result means that `status` holds the failure,
// which the caller has to return as it is.
std::optional<BannerWanted> banner_wanted(const ScriptArgs& args, ScriptContext& context,
                                          Status& status) {
    BannerWanted wanted;
    // Slot names are tried first, so an ad unit spelled like a slot can only be reached as that
    // slot.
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
        // An empty slot asks for 0x0, so another slot's banner of the same unit and a normal size
        // is not taken for this one.
        wanted.size = view ? std::pair{view->width_in_pixels(), view->height_in_pixels()}
                           : std::pair{0.0f, 0.0f};
    } else {
        wanted.unit = args[0];
    }
    // Anchor and size may come in either order, and a later one replaces an earlier one. A size
    // given here also replaces the one read from the slot: "banner 320x50" looks for 320x50
    // whatever the view reports.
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

// Serves both the positive and the negative command through `shown`. Arguments that cannot be
// understood fail in both cases, so a mistyped anchor does not pass as "no banner".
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
        // Without arguments, a banner counts once it has an ad. With one view still loading, `any`
        // stays false and "expect no banner" succeeds, though the view is still listed in `found`.
        any = any || (wanted ? wanted->matches(banner) : banner.has_ad);
    }
    if (any == shown)
        return Status::success();
    std::string what = args.empty() ? std::string("banner")
                                    : fmt::format("banner matching \"{}\"", fmt::join(args, " "));
    return Status::failure(fmt::format("expected {} {} on screen, found {}", shown ? "a" : "no",
                                       what, found.empty() ? "no banner" : found));
}

// No argument means that nothing full-screen may be up. With an argument and nothing up, `matches`
// stays false and the check fails without looking the name up.
Status expect_full_screen(const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk& sdk) {
    auto up = sdk.screen().full_screen;
    bool matches = false;
    if (args.empty()) {
        // The word "interstitial" is taken before slots and units, and accepts an interstitial of
        // any unit.
        matches = !up;
    } else if (up && args[0] == "interstitial") {
        matches = up->format == AdFormat::kInterstitial;
    } else if (up) {
        Status status = Status::success();
        auto unit = unit_named(args[0], context, status);
        if (!unit)
            return status;
        const Slot* slot = find_slot(args[0]);
        // A slot name also fixes the format, so a rewarded ad does not pass for an interstitial
        // slot with the same unit. Two slots that share both unit and format cannot be told apart
        // here.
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

// Compares the state of one slot with the wanted word. The lookups stop at the first that fails,
// and `status` then carries its reason.
Status expect_slot(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    const Slot* slot = slot_named(args[0], status);
    if (!slot)
        return status;
    AdsController* controller = controller_of(context, status);
    SimulatedAdsSdk* sdk = controller ? sdk_of(context, status) : nullptr;
    if (!sdk)
        return status;
    const std::shared_ptr<AdObject> ad = slot->ad(*controller);
    const std::string found = !ad                                      ? "empty"
                              : AdsSdkTestControl(*sdk).is_loaded(*ad) ? "loaded"
                                                                       : "unloaded";
    const std::string& wanted = args[1];
    // An unknown word gets its own message, so a typing error in a script is not reported as a
    // slot in the wrong state.
    if (wanted != "empty" && wanted != "present" && wanted != "loaded" && wanted != "unloaded")
        return Status::failure(
            fmt::format("\"{}\" is not empty, present, loaded or unloaded", wanted));
    // "present" accepts any ad: a slot found "unloaded" passes for "present" and "unloaded" but
    // fails for "loaded".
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

// Compares the rectangles of the last GUI pass with those given, four numbers each. No arguments
// are valid too and mean that nothing was drawn.
Status expect_backdrops(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    auto* painter = service<RecordingGuiPainter>(context, "the recording GUI painter", status);
    if (!painter)
        return status;
    if (args.size() % 4 != 0)
        return Status::failure("give each rectangle as X Y WIDTH HEIGHT");
    std::vector<PixelRect> wanted;
    // Eight arguments make two rectangles: the second starts at i = 4 and takes arguments 4 to 7.
    for (size_t i = 0; i < args.size(); i += 4) {
        std::array<float, 4> values{};
        for (size_t j = 0; j < 4; ++j) {
            auto number = parse_number(args[i + j]);
            // The range is tested before the cast, because converting a number too large for a
            // float is undefined; 1e39 is refused here.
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
    // This form of std::equal takes both ends, so a missing or extra rectangle fails as well as
    // one out of place. The order of drawing counts.
    if (std::equal(wanted.begin(), wanted.end(), drawn.begin(), drawn.end(), near))
        return Status::success();
    return Status::failure(fmt::format("expected the last GUI pass to draw {}, found {}",
                                       describe(wanted), describe(drawn)));
}

}  // namespace

// The two numbers in each entry are the fewest and the most arguments, with -1 for a list of open
// length. Lowering a minimum would let handlers read arguments that are not there.
void register_ads_expect_script_commands(ScriptCommands& commands) {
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
    // Shares its handler with the "no" form below. The handler tells them apart by the argument
    // count alone, so this one must keep requiring exactly one and the other none.
    commands.add(
        {"expect full-screen", "interstitial|SLOT|UNIT",
         "a full-screen ad is up: any interstitial, the ad of a slot or of an ad unit", 1, 1,
         on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk& sdk,
                   AdsSdkTestControl&) { return expect_full_screen(args, context, sdk); })});
    commands.add(
        {"expect no full-screen", "", "no full-screen ad is up", 0, 0,
         on_sdk([](const ScriptArgs& args, ScriptContext& context, SimulatedAdsSdk& sdk,
                   AdsSdkTestControl&) { return expect_full_screen(args, context, sdk); })});
    // Added without on_sdk, since expect_slot finds the controller and the SDK itself.
    commands.add({"expect ad slot", "SLOT empty|present|loaded|unloaded",
                  "the controller's slot holds no ad, an ad, a loaded ad, or an ad not loaded "
                  "(loading, failed or shown)",
                  2, 2, expect_slot});
    // Needs only the painter, so it works without the simulated SDK.
    commands.add({"expect backdrops", "[X Y WIDTH HEIGHT]...",
                  "the last GUI pass drew exactly these rectangles, in order (none: it drew "
                  "nothing)",
                  0, -1, expect_backdrops});
}

}  // namespace lakerace::ads_script
