#include <cmath>

#include <fmt/format.h>

#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/prefs_store.h"
#include "platform/script/builtin_script_commands.h"
#include "platform/script/field_value_text.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_line.h"

namespace lakerace {

namespace {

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

Status expect_field(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    Component* component = context.find_component_at(args[0], args[1], status);
    if (!component)
        return status;
    const FieldInfo* field = component->type_info()->find_field(args[2]);
    if (!field)
        return Status::failure(fmt::format("{} has no field \"{}\"", args[1], args[2]));
    std::string expected = args[3];
    for (size_t i = 4; i < args.size(); ++i)
        expected += " " + args[i];
    FieldValue value = field->get(component);
    if (field_value_matches(value, field->type, expected))
        return Status::success();
    return Status::failure(fmt::format("expected {}.{} on {} to be {}, found {}", args[1], args[2],
                                       args[0], expected, field_value_text(value, field->type)));
}

Status expect_prefs(const ScriptArgs& args, ScriptContext& context) {
    const std::string& key = args[0];
    const PrefsStore& prefs = context.prefs();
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
    if (std::fabs(have - *number) <= 1e-6 * std::max(1.0, std::fabs(*number)))
        return Status::success();
    return Status::failure(
        fmt::format("expected prefs \"{}\" = {}, found {}{}", key, *number, have, found));
}

}  // namespace

void register_expect_script_commands(ScriptCommands& commands) {
    commands.add({"expect active", "PATH", "the object is active in the hierarchy", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      return expect_active(args, context, true);
                  }});
    commands.add({"expect inactive", "PATH", "the object exists and is not active in the hierarchy",
                  1, 1, [](const ScriptArgs& args, ScriptContext& context) {
                      return expect_active(args, context, false);
                  }});
    commands.add({"expect field", "PATH COMPONENT FIELD VALUE",
                  "a component field has VALUE (numbers, true/false, texts, enum names, object "
                  "paths or none, lists as [a, b])",
                  4, -1, expect_field});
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
                      std::string name = active ? active->name() : "(none loaded)";
                      if (name == args[0])
                          return Status::success();
                      return Status::failure(
                          fmt::format("expected scene \"{}\", found \"{}\"", args[0], name));
                  }});
}

}  // namespace lakerace
