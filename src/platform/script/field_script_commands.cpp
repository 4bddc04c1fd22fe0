/*
 * Checks and sets component fields named on a script line by object path, component type and
 * field. The three handlers first pass those names to ScriptField::find, which fills status when
 * it returns nothing, and then read or write through the field it gives. Nothing is kept between
 * lines: a later command looks its field up again.
 */
#include <fmt/format.h>

#include "platform/script/builtin_script_commands.h"
#include "platform/script/field_value_text.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_field.h"
#include "platform/script/script_line.h"

namespace lakerace {

namespace {

// The words from args[3] on, as one value: a list may be written [1, 2, 3] without quotes.
std::string value_words(const ScriptArgs& args) {
    // args[3] exists because both commands that use this declare at least four arguments. The
    // words are joined by single spaces, so "[1,", "2," and "3]" become "[1, 2, 3]".
    std::string value = args[3];
    for (size_t i = 4; i < args.size(); ++i)
        value += " " + args[i];
    return value;
}

Status expect_field(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    auto field = ScriptField::find(context, args[0], args[1], args[2], status);
    if (!field)
        return status;
    const std::string expected = value_words(args);
    const FieldValue value = field->get();
    // The field's type decides how the text is compared; for FIELD[2] it is the type of the
    // element, not of the list.
    if (field_value_matches(value, field->type(), expected))
        return Status::success();
    return Status::failure(fmt::format("expected {} on {} to be {}, found {}", field->label(),
                                       args[0], expected, field_value_text(value, field->type())));
}

// A number field within [MIN, MAX], for values a run measures (a lap time) rather than sets.
Status expect_field_between(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    auto field = ScriptField::find(context, args[0], args[1], args[2], status);
    if (!field)
        return status;
    std::optional<double> low = parse_number(args[3]);
    std::optional<double> high = parse_number(args[4]);
    // Equal bounds are allowed and ask for exactly that number. Reversed bounds are refused as a
    // mistake in the script, since no value could lie between them.
    if (!low || !high || *low > *high)
        return Status::failure(
            fmt::format("\"{} {}\" is no range of numbers, low first", args[3], args[4]));
    const FieldValue got = field->get();
    // A field value holds a float as double and a whole number as long long, so both are tried.
    // Another kind, such as a text or a list, leaves value empty and fails below.
    std::optional<double> value;
    if (const double* number = got.as<double>())
        value = *number;
    else if (const long long* whole = got.as<long long>())
        value = static_cast<double>(*whole);
    if (!value)
        return Status::failure(fmt::format("{} on {} is not a number", field->label(), args[0]));
    if (*value >= *low && *value <= *high)
        return Status::success();
    return Status::failure(fmt::format("expected {} on {} between {} and {}, found {}",
                                       field->label(), args[0], args[3], args[4], *value));
}

Status set_field(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    auto field = ScriptField::find(context, args[0], args[1], args[2], status);
    if (!field)
        return status;
    // The context goes along because a reference field's text is an object path that has to be
    // looked up in the scene.
    return field->set_from_text(context, value_words(args));
}

}  // namespace

void register_field_script_commands(ScriptCommands& commands) {
    commands.add({"expect field", "PATH COMPONENT FIELD VALUE",
                  "a component field has VALUE (numbers, true/false, texts, enum names, object "
                  "paths or none, lists as [a, b]); FIELD[2] is one element of an array or list, "
                  "and enabled the component's own switch",
                  4, -1, expect_field});
    // Exactly five arguments, since the bounds are single words and are not joined as VALUE is.
    commands.add({"expect field-between", "PATH COMPONENT FIELD MIN MAX",
                  "a number field (FIELD[2] an element) lies between MIN and MAX, both included", 5,
                  5, expect_field_between});
    commands.add({"set field", "PATH COMPONENT FIELD VALUE",
                  "sets a component field, one element FIELD[2], or enabled, to a number, "
                  "true/false, text, enum name, or object path or none",
                  4, -1, set_field});
}

}  // namespace lakerace
