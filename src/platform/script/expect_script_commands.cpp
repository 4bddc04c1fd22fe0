/*
 * Adds the script commands that check the state of the game: objects, rotations, the time scale,
 * prefs, the log and the current scene. Each handler looks up what it needs and compares it once
 * with the script's text; on a mismatch the failure gives what was expected and what was found.
 * The handlers run no frames, so a script must wait first when the state takes time to come about.
 * A number that cannot be read fails too, instead of being taken as 0.
 */
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs_store.h"
#include "platform/script/builtin_script_commands.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_line.h"

namespace lakerace {

namespace {

// Serves both expect active and expect inactive through the flag. A path that finds no object
// fails either way, so a destroyed object does not pass as inactive.
Status expect_active(const ScriptArgs& args, ScriptContext& context, bool active) {
    Status status = Status::success();
    SceneObject* object = context.find_object(args[0], status);
    if (!object)
        return status;
    if (object->active_in_hierarchy() == active)
        return Status::success();
    return Status::failure(fmt::format("expected {} {}, found it {}", args[0],
                                       active ? "active" : "inactive",
                                       active ? "inactive" : "active"));
}

// The form of the value picks the check: the word unset asks whether the key exists, a whole
// number reads the key as an int, and another number reads it as a float.
Status expect_prefs(const ScriptArgs& args, ScriptContext& context) {
    const std::string& key = args[0];
    const PrefsStore& prefs = context.prefs();
    // Goes at the end of the mismatch messages, because a key that is not set reads as 0 and would
    // look like a stored 0. Being unset is no failure in itself: expecting 0 of such a key passes.
    std::string found = prefs.has_key(key) ? "" : " (not set)";
    if (args[1] == "unset") {
        if (!prefs.has_key(key))
            return Status::success();
        return Status::failure(fmt::format("expected prefs \"{}\" unset, found it set", key));
    }
    if (auto whole = parse_whole_number(args[1])) {
        int have = prefs.get_int(key);
        if (have == *whole)
            return Status::success();
        return Status::failure(
            fmt::format("expected prefs \"{}\" = {}, found {}{}", key, *whole, have, found));
    }
    auto number = parse_number(args[1]);
    if (!number) {
        return Status::failure(fmt::format("\"{}\" is not a number or \"unset\"", args[1]));
    }
    float have = prefs.get_float(key);
    // Leaves room for float rounding: a stored 0.1 reads back as about 0.1000000015 and still
    // matches 0.1. The allowance is 1e-6 for numbers up to 1 in size and grows in proportion above
    // that, so at 1000 it is 0.001.
    if (std::fabs(have - *number) <= 1e-6 * std::max(1.0, std::fabs(*number)))
        return Status::success();
    return Status::failure(
        fmt::format("expected prefs \"{}\" = {}, found {}{}", key, *number, have, found));
}

// Within a hundredth of a degree unless the script says otherwise: turns built up from float
// steps over a few seconds stay that close.
constexpr double kDefaultRotationTolerance = 0.01;

// Compares the two rotations by the single angle between them, not X with X and Y with Y, because
// different sets of Euler angles can describe the same turn. The angles are worked out again from
// the quaternion only for the message.
Status expect_rotation(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    SceneObject* object = context.find_object(args[0], status);
    if (!object)
        return status;
    glm::vec3 degrees{};
    for (int i = 0; i < 3; ++i) {
        // args[0] is the path, so angle i stands at args[i + 1].
        auto number = parse_number(args[static_cast<size_t>(i) + 1]);
        if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
            return Status::failure(
                fmt::format("\"{}\" is not a number of degrees", args[static_cast<size_t>(i) + 1]));
        degrees[i] = static_cast<float>(*number);
    }
    double tolerance = kDefaultRotationTolerance;
    // The tolerance is optional, so args[4] may be read only after this check. 180 is the upper
    // limit because two rotations are never further apart than that.
    if (args.size() > 4) {
        auto number = parse_number(args[4]);
        if (!number || *number < 0.0 || *number > 180.0)
            return Status::failure(
                fmt::format("\"{}\" is not a tolerance from 0 to 180 degrees", args[4]));
        tolerance = *number;
    }
    const glm::quat have = object->local().rotation;
    const double off = degrees_between(euler_rotation(degrees), have);
    // The limit itself passes, so a tolerance of 0 asks for a measured difference of exactly 0.
    if (off <= tolerance)
        return Status::success();
    // Rounded as shown, so a hair below zero reads 0.00 rather than -0.00.
    const glm::dvec3 found = glm::round(euler_degrees(have) * 100.0) / 100.0 + 0.0;
    return Status::failure(fmt::format(
        "expected {} turned {} {} {}, found {:.2f} {:.2f} {:.2f} ({:.2f} degrees off, more than "
        "{})",
        args[0], args[1], args[2], args[3], found.x, found.y, found.z, off, tolerance));
}

Status expect_time_scale(const ScriptArgs& args, ScriptContext& context) {
    auto scale = parse_number(args[0]);
    if (!scale)
        return Status::failure(fmt::format("\"{}\" is not a number", args[0]));
    const double have = context.engine().time().time_scale();
    // A fixed allowance for rounding alone: 0.5 against 0.5000001 is off by 1e-7 and fails.
    if (std::fabs(have - *scale) <= 1e-9)
        return Status::success();
    return Status::failure(fmt::format("expected time scale {}, found {}", args[0], have));
}

Status expect_log_count(const ScriptArgs& args, ScriptContext& context) {
    auto wanted = parse_whole_number(args[0]);
    // Negative counts are turned down before the cast to size_t below, where -1 would become a
    // huge number. A count of 0 is valid and asks the same as expect no log.
    if (!wanted || *wanted < 0)
        return Status::failure(fmt::format("\"{}\" is not a count of 0 or more", args[0]));
    const size_t have = context.log().count(args[1]);
    if (have == static_cast<size_t>(*wanted))
        return Status::success();
    return Status::failure(fmt::format(
        "expected the log line \"{}\" {} time(s), found it {} time(s)", args[1], *wanted, have));
}

// Walks the lines whose whole text equals args[0] and passes at the first one of error level.
// Matches of a lower level only serve the message, which can then tell a line written at the wrong
// level from one that was not written.
Status expect_error(const ScriptArgs& args, ScriptContext& context) {
    std::string levels;
    for (const LogLine& line : context.log().lines()) {
        if (line.text != args[0])
            continue;
        if (line.level == LogLevel::kError)
            return Status::success();
        // The latest match overwrites the earlier one, so an info line followed by a warning is
        // reported as a warning.
        levels = line.level == LogLevel::kWarning ? "a warning" : "an info line";
    }
    if (!levels.empty())
        return Status::failure(
            fmt::format("expected the error line \"{}\", found it only as {}", args[0], levels));
    return Status::failure(
        fmt::format("expected the error line \"{}\", found no such line", args[0]));
}

// Turns the usual lookup round: finding nothing is the pass, and an inactive object still counts
// as found.
Status expect_missing(const ScriptArgs& args, ScriptContext& context) {
    // A path that cannot name an object is a mistake in the script, not a pass.
    Status status = ScriptContext::check_path(args[0]);
    if (!status.ok())
        return status;
    if (SceneObject* object = context.find_object(args[0], status))
        return Status::failure(fmt::format("expected no object at {}, found one ({})", args[0],
                                           object->active_in_hierarchy() ? "active" : "inactive"));
    // A fresh success, not status, since the lookup that found nothing may have left its failure
    // there.
    return Status::success();
}

}  // namespace

void register_expect_script_commands(ScriptCommands& commands) {
    // This row and the next wrap the shared handler in a lambda to fix its flag; handlers that
    // need only args and context are passed as they are.
    commands.add({"expect active", "PATH", "the object is active in the hierarchy", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      return expect_active(args, context, true);
                  }});
    commands.add({"expect inactive", "PATH", "the object exists and is not active in the hierarchy",
                  1, 1, [](const ScriptArgs& args, ScriptContext& context) {
                      return expect_active(args, context, false);
                  }});
    commands.add({"expect missing", "PATH",
                  "no object is at PATH (it was never there, or it has been destroyed)", 1, 1,
                  expect_missing});
    commands.add({"expect rotation", "PATH X Y Z [TOLERANCE]",
                  "the object's rotation relative to its parent is X Y Z degrees as content "
                  "writes it, within TOLERANCE degrees (0.01)",
                  4, 5, expect_rotation});
    commands.add({"expect time-scale", "SCALE", "the game time scale is SCALE (0: paused)", 1, 1,
                  expect_time_scale});
    commands.add({"expect prefs", "KEY VALUE|unset",
                  "the prefs store holds VALUE under KEY (a missing key reads 0), or no KEY", 2, 2,
                  expect_prefs});
    commands.add({"expect log", "TEXT", "a log line equal to TEXT has been written", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      if (context.log().contains(args[0]))
                          return Status::success();
                      return Status::failure(
                          fmt::format("expected the log line \"{}\", found no such line", args[0]));
                  }});
    commands.add({"expect log count", "N TEXT",
                  "exactly N log lines equal to TEXT have been written", 2, 2, expect_log_count});
    commands.add({"expect error", "TEXT", "an error line equal to TEXT has been written", 1, 1,
                  expect_error});
    // Covers the lines since the last clear log, so an earlier step that wrote TEXT fails this
    // unless the log was cleared in between.
    commands.add({"expect no log", "TEXT", "no log line equal to TEXT has been written", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      size_t count = context.log().count(args[0]);
                      if (count == 0)
                          return Status::success();
                      return Status::failure(fmt::format(
                          "expected no log line \"{}\", found it {} time(s)", args[0], count));
                  }});
    commands.add({"expect scene", "NAME", "the current scene is NAME", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      Scene* active = context.engine().scenes().active();
                      // With no scene loaded a stand-by text takes the name's place, so no null
                      // scene is read and the message says that none is loaded.
                      std::string name = active ? active->name() : "(none loaded)";
                      if (name == args[0])
                          return Status::success();
                      return Status::failure(
                          fmt::format("expected scene \"{}\", found \"{}\"", args[0], name));
                  }});
}

}  // namespace lakerace
