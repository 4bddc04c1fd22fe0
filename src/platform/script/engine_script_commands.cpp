/*
 * Drives a running game from script lines: it stores prefs, loads scenes, runs frames, changes how
 * time passes, delivers trigger entries and calls component operations. The wait commands advance
 * the engine through ScriptContext::frame(), for a frame count worked out beforehand or until game
 * time reaches a target. They and the one-hour cap read frame_seconds() from the context, so a
 * frame-rate line changes the waits after it. Text arguments are converted and range-checked
 * first, and what goes wrong comes back as a failed Status.
 */
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/prefs_store.h"
#include "platform/script/builtin_script_commands.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_line.h"

namespace lakerace {

namespace {

// One command never runs more than an hour of frames, so a typo cannot hang a test run.
constexpr double kMaxSecondsPerCommand = 60.0 * 60;
// Slower than a frame a second no game is played; faster than this no screen shows.
constexpr double kMinFrameRate = 1.0;
constexpr double kMaxFrameRate = 1000.0;

// The cap follows the frame rate: 3600 s at 1/60 s a frame is 216000 frames, at 1/1000 s it is
// 3600000. Rounding is needed because 1/60 has no exact double, and truncation could lose a frame.
long max_frames(const ScriptContext& context) {
    return std::lround(kMaxSecondsPerCommand / context.frame_seconds());
}

Status run_frames(ScriptContext& context, long count) {
    // The count is checked before the first frame, so a refused wait leaves the game where it was.
    // Zero is allowed and runs nothing.
    if (count < 0 || count > max_frames(context)) {
        return Status::failure(
            fmt::format("{} frames is outside 0 to {} (an hour)", count, max_frames(context)));
    }
    for (long i = 0; i < count; ++i)
        context.frame();
    return Status::success();
}

std::optional<double> seconds_of(const std::string& text) {
    auto seconds = parse_number(text);
    if (!seconds || *seconds < 0.0 || *seconds > kMaxSecondsPerCommand)
        return std::nullopt;
    return seconds;
}

// The 3600 in this message is kMaxSecondsPerCommand written out, so the two must change together.
Status bad_seconds(const std::string& text) {
    return Status::failure(fmt::format("\"{}\" is not a number of seconds from 0 to 3600", text));
}

Status wait_game(ScriptContext& context, double seconds) {
    const Time& time = context.engine().time();
    // The target is taken a billionth of a second early, so rounding errors in the summed frame
    // times cannot cost an extra frame. If game time moves 1/60 s a frame, a wait of 0.5 s ends
    // after 30 frames. A wait of 0 starts past its target and succeeds without a frame, even at
    // time scale 0.
    double until = time.game_time() + seconds - 1e-9;
    long frames = 0;
    while (time.game_time() < until) {
        // Tested again before each frame, because the game itself may set the scale to 0 in the
        // middle of the wait; without this the loop would spin on to the cap.
        if (time.time_scale() == 0.0) {
            return Status::failure(
                fmt::format("game time stands still at time scale 0, {:.3f} s short of the wait",
                            until - time.game_time()));
        }
        // The cap counts frames, not game time, so a tiny time scale cannot stretch the wait: at
        // scale 0.001, 10 s of game time would need about 10000 s of frames, and the wait fails
        // after 3600 s of them.
        if (++frames > max_frames(context))
            return Status::failure("the wait ran more than an hour of frames");
        context.frame();
        // Read after the frame, since that frame may be the one that starts or ends the
        // suspension. A wait begun while suspended therefore runs one frame before it fails.
        if (time.suspended()) {
            return Status::failure(fmt::format(
                "game time stands still while a full-screen ad covers the game, {:.3f} s short "
                "of the wait",
                until - time.game_time()));
        }
    }
    return Status::success();
}

// Turns the script's text into the kind of argument an operation takes, or nothing when the text
// does not fit. Nothing also comes back for kNone, but call() settles that case before it asks.
std::optional<OpArg> argument_for(ArgType type, const std::string& text) {
    switch (type) {
        case ArgType::kNone:
            return std::nullopt;
        case ArgType::kInt: {
            auto v = parse_whole_number(text);
            if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
                return std::nullopt;
            return OpArg(static_cast<int>(*v));
        }
        case ArgType::kFloat: {
            auto v = parse_number(text);
            // Casting a double beyond the float range is undefined in C++, so 1e39 is refused here
            // instead of being cast.
            if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
                return std::nullopt;
            return OpArg(static_cast<float>(*v));
        }
        case ArgType::kString:
            return OpArg(text);
        case ArgType::kBool:
            // The condition tests whether the text parsed, not the flag itself, so a parsed false
            // still becomes an argument.
            if (auto v = parse_flag(text))
                return OpArg(*v);
            return std::nullopt;
    }
    return std::nullopt;
}

Status call(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    Component* component = context.find_component_at(args[0], args[1], status);
    if (!component)
        return status;
    std::optional<OperationInfo> op = component->type_info()->find_operation(args[2]);
    if (!op)
        return Status::failure(fmt::format("{} has no operation \"{}\"", args[1], args[2]));
    OpArg argument;
    // The command table lets three or four arguments through, because the right number depends on
    // the operation. It is settled here, and the size test must come before args[3] is read.
    if (op->arg != ArgType::kNone) {
        if (args.size() < 4)
            return Status::failure(
                fmt::format("{}.{} takes {}", args[1], args[2], arg_type_name(op->arg)));
        auto parsed = argument_for(op->arg, args[3]);
        if (!parsed) {
            return Status::failure(fmt::format("{}.{} takes {}, not \"{}\"", args[1], args[2],
                                               arg_type_name(op->arg), args[3]));
        }
        argument = *parsed;
    } else if (args.size() > 3) {
        return Status::failure(fmt::format("{}.{} takes no argument", args[1], args[2]));
    }
    // For an operation without an argument, the default-made OpArg is passed on unchanged.
    return type_registry().invoke(*component, op->name, argument);
}

}  // namespace

void register_engine_script_commands(ScriptCommands& commands) {
    commands.add({"prefs set", "KEY VALUE",
                  "stores VALUE under KEY: a whole number as an int, a decimal as a float", 2, 2,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      // The whole-number reading is tried first and decides the stored type: 3
                      // becomes an int and 0.5 a float. A whole number too big for an int, such as
                      // 3000000000, fails here and does not fall through to be stored as a float.
                      if (auto whole = parse_whole_number(args[1])) {
                          if (*whole < std::numeric_limits<int>::min() ||
                              *whole > std::numeric_limits<int>::max()) {
                              return Status::failure(
                                  fmt::format("{} is out of range for an int", args[1]));
                          }
                          context.prefs().set_int(args[0], static_cast<int>(*whole));
                          return Status::success();
                      }
                      auto number = parse_number(args[1]);
                      if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
                          return Status::failure(fmt::format("\"{}\" is not a number", args[1]));
                      context.prefs().set_float(args[0], static_cast<float>(*number));
                      return Status::success();
                  }});
    commands.add({"load", "SCENE", "loads the scene of the build list named SCENE now", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      return context.engine().scenes().load_now(args[0]);
                  }});
    commands.add({"wait frames", "N", "runs N frames (of 1/60 s unless frame-rate says otherwise)",
                  1, 1, [](const ScriptArgs& args, ScriptContext& context) {
                      auto count = parse_whole_number(args[0]);
                      if (!count)
                          return Status::failure(
                              fmt::format("\"{}\" is not a whole number of frames", args[0]));
                      return run_frames(context, static_cast<long>(*count));
                  }});
    commands.add({"wait real", "SECONDS", "runs frames until SECONDS of real time have passed", 1,
                  1, [](const ScriptArgs& args, ScriptContext& context) {
                      auto seconds = seconds_of(args[0]);
                      if (!seconds)
                          return bad_seconds(args[0]);
                      // Real time is rounded to the nearest frame. At 60 frames a second 0.5 s
                      // gives 30 frames, 0.01 s gives 1, and 0.005 s gives 0, so such a short wait
                      // succeeds without running the engine.
                      return run_frames(context, std::lround(*seconds / context.frame_seconds()));
                  }});
    commands.add({"wait game", "SECONDS",
                  "runs frames until SECONDS of game time have passed (fails at time scale 0)", 1,
                  1, [](const ScriptArgs& args, ScriptContext& context) {
                      auto seconds = seconds_of(args[0]);
                      if (!seconds)
                          return bad_seconds(args[0]);
                      return wait_game(context, *seconds);
                  }});
    commands.add({"time-scale", "SCALE", "sets the game time scale (0 pauses game time)", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      auto scale = parse_number(args[0]);
                      if (!scale || *scale < 0.0 || *scale > 100.0)
                          return Status::failure(
                              fmt::format("\"{}\" is not a time scale from 0 to 100", args[0]));
                      context.engine().time().set_time_scale(*scale);
                      return Status::success();
                  }});
    commands.add({"frame-rate", "FPS",
                  "every frame from now on takes 1/FPS s of real time (60 when a script starts)", 1,
                  1, [](const ScriptArgs& args, ScriptContext& context) {
                      auto rate = parse_number(args[0]);
                      // The lower limit also keeps the rate above 0, which set_frame_rate()
                      // requires because it divides by it.
                      if (!rate || *rate < kMinFrameRate || *rate > kMaxFrameRate)
                          return Status::failure(fmt::format(
                              "\"{}\" is not a frame rate from {} to {} frames a second", args[0],
                              kMinFrameRate, kMaxFrameRate));
                      context.set_frame_rate(*rate);
                      return Status::success();
                  }});
    commands.add({"trigger", "TRIGGER_PATH ENTERING_PATH",
                  "delivers a trigger entry of the ENTERING object to the components on TRIGGER", 2,
                  2, [](const ScriptArgs& args, ScriptContext& context) {
                      Status status = Status::success();
                      SceneObject* trigger = context.find_object(args[0], status);
                      // The second lookup is skipped when the first fails, so status keeps the
                      // first message. A null entering object then stands for either failure, and
                      // one test covers both.
                      SceneObject* entering =
                          trigger ? context.find_object(args[1], status) : nullptr;
                      if (!entering)
                          return status;
                      // The receivers are gathered before delivery because a component's reaction
                      // may add or remove components, which would upset a loop over the live list.
                      // Each handle is asked again just before its turn and skipped if it gives
                      // null; a component added meanwhile does not get this entry.
                      std::vector<Handle<Component>> receivers;
                      for (const auto& component : trigger->components())
                          receivers.emplace_back(component.get());
                      for (auto& receiver : receivers) {
                          if (Component* c = receiver.get())
                              c->deliver_trigger_enter(*entering);
                      }
                      return Status::success();
                  }});
    commands.add({"call", "PATH COMPONENT OPERATION [ARGUMENT]",
                  "calls an operation by name, as a button binding would", 3, 4, call});
    commands.add({"clear log", "", "forgets the log lines so far", 0, 0,
                  [](const ScriptArgs&, ScriptContext& context) {
                      context.log().clear();
                      return Status::success();
                  }});
}

}  // namespace lakerace
