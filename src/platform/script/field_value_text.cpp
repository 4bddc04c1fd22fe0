/*
 * Writes field values as text for script messages and decides whether a value matches the text a
 * script expects. Ints and floats are compared as numbers and enums by number or name, while the
 * other kinds are compared through the written text. That text is therefore part of what scripts
 * rely on: changing how a list, an object or a hook call is written changes which expectations
 * pass.
 */
#include "platform/script/field_value_text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/script/script_line.h"

namespace lakerace {

namespace {

// Appended, not prepended: "/" + path() makes GCC 12 at -O3 warn of a memcpy overlap
// (-Wrestrict) that cannot happen.
std::string object_text(const SceneObject* object) {
    return object ? std::string("/").append(object->path()) : "none";
}

// Strings get quotes, so the text "5" can be told from the number 5. No argument gives an empty
// text, and the call then ends in ().
std::string argument_text(const OpArg& arg) {
    struct Visit {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(Visit{}, arg);
}

// Drops blanks and tabs everywhere, so [1,2] matches [1, 2]; spaces inside an item do not count
// either.
std::string without_spaces(std::string_view text) {
    std::string result(text);
    std::erase_if(result, [](char c) { return c == ' ' || c == '\t'; });
    return result;
}

}  // namespace

std::string field_value_text(const FieldValue& value, const FieldType& type) {
    switch (type.kind) {
        case FieldKind::kInt:
            if (auto v = value.as<long long>())
                return std::to_string(*v);
            break;
        case FieldKind::kFloat:
            // Narrowed to float before printing to get the short form: 0.1 held as a float and
            // widened to double would print as 0.10000000149011612.
            if (auto v = value.as<double>())
                return fmt::format("{}", static_cast<float>(*v));
            break;
        case FieldKind::kBool:
            if (auto v = value.as<bool>())
                return *v ? "true" : "false";
            break;
        case FieldKind::kString:
        case FieldKind::kAsset:
            if (auto v = value.as<std::string>())
                return *v;
            break;
        case FieldKind::kEnum:
            if (auto v = value.as<long long>()) {
                const auto* named = type.enum_info->find(static_cast<int>(*v));
                // A number that has no name in the enum is written as digits.
                return named ? named->first : std::to_string(*v);
            }
            break;
        case FieldKind::kObject:
            if (auto v = value.as<Handle<SceneObject>>())
                return object_text(v->get());
            break;
        case FieldKind::kComponent:
            if (auto v = value.as<Handle<Component>>())
                return object_text(v->get() ? &v->get()->object() : nullptr);
            break;
        case FieldKind::kEventHook:
            if (auto v = value.as<EventHook>()) {
                std::string calls;
                for (const HookBinding& b : v->bindings()) {
                    // One call reads like /Hud Panel.show(true), and further calls follow after a
                    // comma. A hook without bindings gives [].
                    calls += fmt::format("{}{} {}.{}({})", calls.empty() ? "" : ", ",
                                         object_text(b.target.get()), b.component_type, b.operation,
                                         argument_text(b.argument));
                }
                return "[" + calls + "]";
            }
            break;
        case FieldKind::kArray:
        case FieldKind::kList:
            if (auto v = value.as<FieldValue::List>()) {
                std::string items;
                // Calls itself with the element type, so nested lists come out as nested brackets
                // and an empty list as [].
                for (const FieldValue& item : *v)
                    items += (items.empty() ? "" : ", ") + field_value_text(item, *type.element);
                return "[" + items + "]";
            }
            break;
    }
    // Reached when the value does not hold what its kind calls for.
    return "?";
}

bool field_value_matches(const FieldValue& value, const FieldType& type,
                         std::string_view expected) {
    switch (type.kind) {
        case FieldKind::kInt: {
            auto want = parse_whole_number(expected);
            auto have = value.as<long long>();
            return want && have && *want == *have;
        }
        case FieldKind::kFloat: {
            auto want = parse_number(expected);
            auto have = value.as<double>();
            // The allowance is 1e-6 up to a size of 1 and in proportion above. A float set to
            // 1000.1 holds about 1000.09998, well within the 0.001 allowed there.
            return want && have &&
                   std::fabs(*have - *want) <= 1e-6 * std::max(1.0, std::fabs(*want));
        }
        case FieldKind::kEnum: {
            auto have = value.as<long long>();
            auto number = parse_whole_number(expected);
            // Digits are compared with the enum's number; other text has to equal the name
            // exactly, including upper and lower case.
            if (have && number)
                return *have == *number;
            return field_value_text(value, type) == expected;
        }
        case FieldKind::kArray:
        case FieldKind::kList:
        case FieldKind::kEventHook:
            return without_spaces(field_value_text(value, type)) == without_spaces(expected);
        default:
            return field_value_text(value, type) == expected;
    }
}

}  // namespace lakerace
