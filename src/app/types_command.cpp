/*
 * Prints component types from the registry as indented text, one block per type. Each block gives
 * the plain fields first, then the numbered ones, then the operations in the same order. An
 * unknown name writes to the error stream alone.
 */
#include "app/types_command.h"

#include <fmt/format.h>

#include "platform/core/type_registry.h"

namespace lakerace {

namespace {

std::string describe_field(const FieldInfo& field) {
    std::string line = fmt::format("  field {}: {}", field.name, field.type.describe());
    // Follows nested element types down to the innermost, so that a list of an enum, at whatever
    // depth, still shows the enum's values.
    const FieldType* shown = &field.type;
    while (shown->element)
        shown = shown->element.get();
    if (shown->kind == FieldKind::kEnum && shown->enum_info) {
        std::string values;
        // The separator is left out while the text is empty, which gives for example "A=0, B=1".
        for (const auto& [name, number] : shown->enum_info->values)
            values += fmt::format("{}{}={}", values.empty() ? "" : ", ", name, number);
        line += " (" + values + ")";
    }
    if (field.class_wide)
        line += " [class-wide: shared by the type, not settable in content]";
    return line;
}

void print_type(const TypeInfo& type, std::ostream& out) {
    out << type.name << "\n";
    out << "  field enabled: bool [every component]\n";
    for (const FieldInfo& field : type.fields)
        out << describe_field(field) << "\n";
    // A family is bound to number 0 just to have one field to describe; the pattern printed after
    // it covers the rest.
    for (const NumberedField& family : type.numbered_fields)
        out << describe_field(family.bind(0)) << ", one each " << family.name.pattern() << "\n";
    for (const OperationInfo& op : type.operations) {
        out << fmt::format("  operation {}({})\n", op.name,
                           op.arg == ArgType::kNone ? "" : arg_type_name(op.arg));
    }
    for (const NumberedOperation& family : type.numbered_operations)
        out << fmt::format("  operation {}(), one each {}\n", family.name.name(0),
                           family.name.pattern());
}

}  // namespace

int run_types_command(const std::string& name, std::ostream& out, std::ostream& err) {
    if (!name.empty()) {
        const TypeInfo* type = type_registry().find(name);
        if (!type) {
            err << fmt::format("lakerace types: no component type named \"{}\"\n", name);
            return 1;
        }
        print_type(*type, out);
        return 0;
    }
    for (const TypeInfo* type : type_registry().types())
        print_type(*type, out);
    return 0;
}

}  // namespace lakerace
