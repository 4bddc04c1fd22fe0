/*
 * Adds the commands that press buttons, set the screen size and check labels, buttons and sounds.
 * register_ui_script_commands puts the handlers in the table with their argument counts, which the
 * runner enforces before a call, so the handlers index their arguments without testing. Those that
 * take a PATH resolve it through component_at, and a failure status from there becomes the result
 * of the line. The screen command works on the painter found among the engine's services instead.
 */
#include <cmath>

#include <fmt/format.h>

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/script/builtin_script_commands.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_line.h"
#include "platform/ui/recording_gui_painter.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"

namespace lakerace {

namespace {

// The component of type T on the object at `path`, or nullptr with `status` saying why.
template <class T>
T* component_at(ScriptContext& context, const std::string& path, const char* type_name,
                Status& status) {
    // A failed lookup has already filled the status, so it is passed on as it is.
    SceneObject* object = context.find_object(path, status);
    if (!object)
        return nullptr;
    T* component = object->get_component<T>();
    // The status is written on failure alone; callers start it as success and can return it either
    // way.
    if (!component)
        status = Status::failure(fmt::format("{} has no {}", path, type_name));
    return component;
}

// Checks the flags from left to right and stops at the first malformed or differing one, so a bad
// second flag goes unreported when the first already differs.
Status expect_button(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    auto* button = component_at<UiButton>(context, args[0], "UiButton", status);
    if (!button)
        return status;
    for (size_t i = 1; i < args.size(); ++i) {
        auto equals = args[i].find('=');
        std::string flag = args[i].substr(0, equals);
        // A word without "=" gives no wanted value, and flag is then the whole word; that case and
        // a value other than true or false both end in the message below.
        auto want =
            equals == std::string::npos ? std::nullopt : parse_flag(args[i].substr(equals + 1));
        if (!want || (flag != "enabled" && flag != "interactable")) {
            return Status::failure(fmt::format(
                "\"{}\" is not enabled=true|false or interactable=true|false", args[i]));
        }
        // The flag is one of two names by now, so the other branch means interactable.
        bool have = flag == "enabled" ? button->enabled() : button->interactable;
        if (have != *want) {
            return Status::failure(
                fmt::format("expected {} {}={}, found {}={}", args[0], flag, *want, flag, have));
        }
    }
    return Status::success();
}

// Serves both sound commands: playing is the state wanted, so on a mismatch the state found is its
// opposite.
Status expect_sound(const ScriptArgs& args, ScriptContext& context, bool playing) {
    Status status = Status::success();
    auto* source = component_at<AudioSource>(context, args[0], "AudioSource", status);
    if (!source)
        return status;
    if (source->is_playing() == playing)
        return Status::success();
    return Status::failure(fmt::format("expected {} {}, found it {}", args[0],
                                       playing ? "playing" : "silent",
                                       playing ? "silent" : "playing"));
}

// Larger than any screen made; a typo such as 19200x1080 is refused.
constexpr double kMaxScreenPixels = 16384;

Status set_screen(const ScriptArgs& args, ScriptContext& context) {
    auto* painter = context.engine().services().find<RecordingGuiPainter>();
    if (!painter)
        return Status::failure(
            "the screen command needs the recording GUI painter of a script run");
    auto size = parse_size(args[0]);
    // Takes whole numbers from 1 to the limit, so the casts to int below lose nothing: 1280.5
    // fails the floor test, 0 and 19200 fail the range.
    auto whole = [](double pixels) {
        return pixels >= 1.0 && pixels <= kMaxScreenPixels && std::floor(pixels) == pixels;
    };
    if (!size || !whole(size->first) || !whole(size->second))
        return Status::failure(
            fmt::format("\"{}\" is not a screen size like 1280x720 (whole pixels, 1 to {})",
                        args[0], kMaxScreenPixels));
    painter->set_screen_size(static_cast<int>(size->first), static_cast<int>(size->second));
    return Status::success();
}

}  // namespace

// The table replaces commands by name, so calling this twice still leaves one of each.
void register_ui_script_commands(ScriptCommands& commands) {
    commands.add({"press", "PATH",
                  "presses the UiButton at PATH (nothing happens unless it is enabled, "
                  "interactable and active)",
                  1, 1, [](const ScriptArgs& args, ScriptContext& context) {
                      Status status = Status::success();
                      auto* button = component_at<UiButton>(context, args[0], "UiButton", status);
                      // The result of press is ignored, so a button that does not react is no
                      // failure, while a missing object or button is.
                      if (button)
                          (void)button->press();
                      return status;
                  }});
    commands.add({"screen", "WIDTHxHEIGHT",
                  "the GUI lays out for a screen of that many pixels (1920x1080 when a script "
                  "starts)",
                  1, 1, set_screen});
    commands.add({"expect text", "PATH TEXT", "the TextLabel at PATH shows TEXT", 2, 2,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      Status status = Status::success();
                      auto* label = component_at<TextLabel>(context, args[0], "TextLabel", status);
                      // A missing label leaves its failure in status and a matching text leaves
                      // success, so one return serves both.
                      if (!label || label->text == args[1])
                          return status;
                      return Status::failure(fmt::format("expected {} to show \"{}\", found \"{}\"",
                                                         args[0], args[1], label->text));
                  }});
    // Two or three arguments: the path, then one or both flags.
    commands.add({"expect button", "PATH enabled=BOOL|interactable=BOOL ...",
                  "the UiButton at PATH has those flags", 2, 3, expect_button});
    commands.add({"expect playing", "PATH", "the AudioSource at PATH is playing", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      return expect_sound(args, context, true);
                  }});
    // A missing object or AudioSource fails this check too; it does not pass as silence.
    commands.add({"expect silent", "PATH", "the AudioSource at PATH is not playing", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      return expect_sound(args, context, false);
                  }});
}

}  // namespace lakerace
