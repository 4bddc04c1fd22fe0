/*
 * Supplies script commands that check or change race state. A handler receives its arguments as
 * text, resolves them to a field, component or operation, and answers with a Status whose failure
 * text says what did not fit. Lookup helpers take that Status by reference and return nothing on
 * failure, so the handler hands the same Status straight back. Handlers index args without testing
 * its size, so the counts given at registration must agree with the highest index a handler reads.
 */
#include "race/race_script_commands.h"

#include <limits>

#include <fmt/format.h>

#include "platform/core/type_registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/script/field_value_text.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_field.h"
#include "platform/script/script_line.h"
#include "platform/vehicle/car_ai_control.h"

namespace lakerace {

namespace {

// The class-wide field args[1] of the registered type args[0].
std::optional<FieldInfo> shared_field(const ScriptArgs& args, Status& status) {
    const TypeInfo* type = type_registry().find(args[0]);
    if (!type) {
        status = Status::failure(fmt::format("unknown component type \"{}\"", args[0]));
        return std::nullopt;
    }
    std::optional<FieldInfo> field = type->find_field(args[1]);
    // A field held per component fails just like a missing one, since the callers read and write
    // through the engine's services and have no object to apply it to.
    if (!field || !field->class_wide) {
        status =
            Status::failure(fmt::format("{} has no class-wide field \"{}\"", args[0], args[1]));
        return std::nullopt;
    }
    return field;
}

Status expect_shared(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    std::optional<FieldInfo> field = shared_field(args, status);
    if (!field)
        return status;
    const FieldValue value = field->get_shared(context.engine().services());
    // The expected text is matched according to the field's type; the value is turned into text
    // just for the failure message.
    if (field_value_matches(value, field->type, args[2]))
        return Status::success();
    return Status::failure(fmt::format("expected {}.{} to be {}, found {}", args[0], args[1],
                                       args[2], field_value_text(value, field->type)));
}

Status set_shared(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    std::optional<FieldInfo> field = shared_field(args, status);
    if (!field)
        return status;
    // Setting can fail in two places: text that does not convert to the field's type returns the
    // converter's status, and a converted value that the field refuses gets the message below.
    std::optional<FieldValue> value = field_value_from_text(context, args[2], field->type, status);
    if (!value)
        return status;
    if (!field->set_shared(context.engine().services(), *value))
        return Status::failure(
            fmt::format("{}.{} does not take \"{}\"", args[0], args[1], args[2]));
    return Status::success();
}

// The component of type T on the object at `path`.
template <class T>
T* component_at(const std::string& path, ScriptContext& context, const char* type_name,
                Status& status) {
    // When no object is found, the status left by find_object is what the caller returns. An
    // object without a T gets its failure written here, and type_name serves that message alone.
    SceneObject* object = context.find_object(path, status);
    if (!object)
        return nullptr;
    T* found = object->get_component<T>();
    if (!found)
        status = Status::failure(fmt::format("\"/{}\" has no {}", object->path(), type_name));
    return found;
}

Status set_laps(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    auto* driver = component_at<CarAIControl>(args[0], context, "CarAIControl", status);
    if (!driver)
        return status;
    auto laps = parse_whole_number(args[1]);
    // The range is tested before the cast to int, so 3000000000 is refused rather than changed by
    // narrowing. 0 is accepted and puts the counter back to the start.
    if (!laps || *laps < 0 || *laps > std::numeric_limits<int>::max())
        return Status::failure(fmt::format("\"{}\" is not a lap count of 0 or more", args[1]));
    // RaceResults takes a rival as finished once its lap_count() reaches the level's laps, so a
    // script can use this to bring on a rival's finish without the driving.
    driver->set_lap_count(static_cast<int>(*laps));
    return Status::success();
}

Status expect_kinematic(const ScriptArgs& args, ScriptContext& context, bool kinematic) {
    Status status = Status::success();
    auto* body = component_at<RigidBody>(args[0], context, "RigidBody", status);
    if (!body)
        return status;
    // One handler serves both the kinematic and the dynamic command. A body is in one of two
    // states, so on a mismatch the state found is the opposite of the one wanted, and the message
    // needs no second query.
    if (body->is_kinematic() == kinematic)
        return Status::success();
    return Status::failure(fmt::format("expected the RigidBody at {} {}, found it {}", args[0],
                                       kinematic ? "kinematic" : "dynamic",
                                       kinematic ? "dynamic" : "kinematic"));
}

Status expect_pending(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    Component* component = context.find_component_at(args[0], args[1], status);
    if (!component)
        return status;
    // The name is checked before counting, because a misspelt operation could otherwise look like
    // one with no runs waiting and satisfy an expected count of 0.
    if (!component->type_info()->find_operation(args[2]))
        return Status::failure(fmt::format("{} has no operation \"{}\"", args[1], args[2]));
    auto expected = parse_whole_number(args[3]);
    // Negative counts are refused here because the cast to size_t below would turn -1 into a huge
    // number.
    if (!expected || *expected < 0)
        return Status::failure(fmt::format("\"{}\" is not a count of 0 or more", args[3]));
    const size_t pending = context.engine().scheduler().pending(component, args[2]);
    // The match is exact: with 2 runs waiting, an expected count of 1 fails. Runs of the same
    // operation on another component are not asked for, as the query names this one.
    if (pending == static_cast<size_t>(*expected))
        return Status::success();
    return Status::failure(fmt::format("expected {} run(s) of {}.{} on {} pending, found {}",
                                       *expected, args[1], args[2], args[0], pending));
}

}  // namespace

void register_race_script_commands(ScriptCommands& commands) {
    commands.add({"expect shared", "COMPONENT FIELD VALUE",
                  "the class-wide field FIELD of COMPONENT is VALUE", 3, 3, expect_shared});
    commands.add({"set shared", "COMPONENT FIELD VALUE",
                  "sets the class-wide field FIELD of COMPONENT, written as set field takes it", 3,
                  3, set_shared});
    commands.add({"set laps", "PATH LAPS",
                  "sets the lap counter of the computer driver at PATH, as if it drove them", 2, 2,
                  set_laps});
    // The lambda fixes the wanted state, as expect_kinematic takes a third parameter that the
    // handlers registered directly do not have.
    commands.add({"expect kinematic", "PATH", "the RigidBody at PATH is kinematic (frozen)", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      return expect_kinematic(args, context, true);
                  }});
    commands.add({"expect dynamic", "PATH", "the RigidBody at PATH is moved by physics", 1, 1,
                  [](const ScriptArgs& args, ScriptContext& context) {
                      return expect_kinematic(args, context, false);
                  }});
    // The four arguments are read by position: path, component and operation name the runs, and
    // the last is the count they are compared with.
    commands.add({"expect pending", "PATH COMPONENT OPERATION COUNT",
                  "COUNT runs of OPERATION of the COMPONENT at PATH are scheduled and waiting", 4,
                  4, expect_pending});
}

}  // namespace lakerace
