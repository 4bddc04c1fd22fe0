/*
 * Turns the names on a script line into a component field, and moves values between that field and
 * text. find() checks the names and builds a ScriptField; get() and set() then go through the
 * field's type information. An empty field_ stands for the component's own enabled switch, and a
 * set index_ for one element, with type_ being the element's type. set_from_text() parses by type_
 * and hands the result to set().
 */
#include "platform/script/script_field.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/script/script_context.h"
#include "platform/script/script_line.h"

namespace lakerace {

namespace {

constexpr std::string_view kEnabled = "enabled";

// The name is a view into the text that was split, so that text must outlive it. An empty index
// means the name was written without brackets.
struct FieldName {
    std::string_view name;
    std::optional<size_t> index;
};

// "thresholds[2]" into its name and index; nothing for a malformed index.
std::optional<FieldName> split_index(std::string_view text) {
    size_t open = text.find('[');
    if (open == std::string_view::npos)
        return FieldName{text, std::nullopt};
    // The closing bracket must be last and a name must come before the opening one, so "[2]" and
    // "a[" are refused. This also guarantees that the length computed below cannot wrap. For
    // "thresholds[2]", open is 10 and the size 13, which leaves one character, "2".
    if (text.back() != ']' || open == 0)
        return std::nullopt;
    auto index = parse_whole_number(text.substr(open + 1, text.size() - open - 2));
    // Negative numbers are refused before the cast, which would turn -1 into a huge index.
    if (!index || *index < 0)
        return std::nullopt;
    return FieldName{text.substr(0, open), static_cast<size_t>(*index)};
}

std::optional<FieldValue> object_from_text(ScriptContext& context, std::string_view text,
                                           const FieldType& type, Status& status) {
    if (text == "none") {
        // The empty handle must be of the kind the field holds, an object or a component, so
        // "none" has two results.
        if (type.kind == FieldKind::kObject)
            return FieldValue(Handle<SceneObject>());
        return FieldValue(Handle<Component>());
    }
    SceneObject* object = context.find_object(text, status);
    if (!object)
        return std::nullopt;
    if (type.kind == FieldKind::kObject)
        return FieldValue(Handle<SceneObject>(object));
    // For a component field the script still writes an object's path; the field's type then picks
    // the fitting component on that object.
    Component* component = type.find_component(*object);
    if (!component) {
        status = Status::failure(fmt::format("{} has no {}", text, type.describe()));
        return std::nullopt;
    }
    return FieldValue(Handle<Component>(component));
}

std::optional<FieldValue> enum_from_text(std::string_view text, const EnumInfo& info,
                                         Status& status) {
    const std::pair<std::string, int>* named = info.find(text);
    // A whole number is looked up by value, and the result replaces that of the name lookup, so a
    // number the enum lacks fails too. Name or number, the value ends up as the same long long.
    if (auto number = parse_whole_number(text)) {
        if (*number >= std::numeric_limits<int>::min() &&
            *number <= std::numeric_limits<int>::max())
            named = info.find(static_cast<int>(*number));
    }
    if (named)
        return FieldValue(static_cast<long long>(named->second));
    std::string names;
    for (const auto& [name, value] : info.values)
        names += (names.empty() ? "" : ", ") + name;
    status = Status::failure(fmt::format("\"{}\" is not a {} ({})", text, info.name, names));
    return std::nullopt;
}

}  // namespace

// An empty result comes with a failure in status; on success status is left alone.
std::optional<FieldValue> field_value_from_text(ScriptContext& context, std::string_view text,
                                                const FieldType& type, Status& status) {
    auto fail = [&](std::string message) -> std::optional<FieldValue> {
        status = Status::failure(std::move(message));
        return std::nullopt;
    };
    switch (type.kind) {
        case FieldKind::kInt: {
            auto number = parse_whole_number(text);
            // The value stays wide on its way to the field, so the int range has to be enforced
            // here, where the failure can still quote the text.
            if (!number || *number < std::numeric_limits<int>::min() ||
                *number > std::numeric_limits<int>::max())
                return fail(fmt::format("\"{}\" is not a whole number", text));
            return FieldValue(*number);
        }
        case FieldKind::kFloat: {
            auto number = parse_number(text);
            if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
                return fail(fmt::format("\"{}\" is not a number", text));
            return FieldValue(*number);
        }
        case FieldKind::kBool:
            if (auto flag = parse_flag(text))
                return FieldValue(*flag);
            return fail(fmt::format("\"{}\" is not true or false", text));
        case FieldKind::kString:
            return FieldValue(std::string(text));
        case FieldKind::kEnum:
            return enum_from_text(text, *type.enum_info, status);
        case FieldKind::kObject:
        case FieldKind::kComponent:
            return object_from_text(context, text, type, status);
        // Whole arrays and lists are refused, but their elements can be set, because find() hands
        // on the element's type in place of the list's.
        case FieldKind::kAsset:
        case FieldKind::kEventHook:
        case FieldKind::kArray:
        case FieldKind::kList:
            break;
    }
    return fail(
        fmt::format("a script cannot set a {} field; it sets numbers, true/false, texts, "
                    "enum names, object paths and single elements like FIELD[0]",
                    type.describe()));
}

ScriptField::ScriptField(Component& component, std::optional<FieldInfo> field, FieldType type,
                         std::optional<size_t> index, std::string label)
    : component_(&component),
      field_(std::move(field)),
      type_(std::move(type)),
      index_(index),
      label_(std::move(label)) {}

std::optional<ScriptField> ScriptField::find(ScriptContext& context, std::string_view path,
                                             std::string_view type_name,
                                             std::string_view field_text, Status& status) {
    Component* component = context.find_component_at(path, type_name, status);
    if (!component)
        return std::nullopt;
    const std::string& type = component->type_info()->name;
    auto name = split_index(field_text);
    if (!name) {
        status = Status::failure(
            fmt::format("\"{}\" is not a field name, or a name and an index like \"thresholds[2]\"",
                        field_text));
        return std::nullopt;
    }
    std::optional<FieldInfo> field = component->type_info()->find_field(name->name);
    // The type's own fields were searched first, so a field that is itself called "enabled" wins
    // over the switch. With an index, as in "enabled[0]", this is passed over and the name is
    // reported as an unknown field.
    if (!field && name->name == kEnabled && !name->index)
        return ScriptField(*component, std::nullopt, FieldType(FieldKind::kBool), std::nullopt,
                           fmt::format("{}.{}", type, kEnabled));
    if (!field) {
        status = Status::failure(fmt::format("{} has no field \"{}\"", type, name->name));
        return std::nullopt;
    }
    std::string label = fmt::format("{}.{}", type, field_text);
    if (!name->index)
        return ScriptField(*component, field, field->type, std::nullopt, std::move(label));
    if (field->type.kind != FieldKind::kArray && field->type.kind != FieldKind::kList) {
        status = Status::failure(fmt::format("{}.{} holds one {}, not an array or list", type,
                                             name->name, field->type.describe()));
        return std::nullopt;
    }
    // The list is read now so the message can give its size; with three elements, index 3 is out
    // of range. A value that holds no list counts as size 0.
    const FieldValue whole = field->get(component);
    const auto* list = whole.as<FieldValue::List>();
    const size_t size = list ? list->size() : 0;
    if (*name->index >= size) {
        status = Status::failure(fmt::format("{} is out of range: {}.{} has {} element(s)", label,
                                             type, name->name, size));
        return std::nullopt;
    }
    return ScriptField(*component, field, *field->type.element, name->index, std::move(label));
}

FieldValue ScriptField::get() const {
    if (!field_)
        return FieldValue(component_->enabled());
    FieldValue value = field_->get(component_);
    if (!index_)
        return value;
    const auto* list = value.as<FieldValue::List>();
    // The list may have shrunk since find() checked the index, so it is checked again; an element
    // that is gone reads as an empty value.
    return list && *index_ < list->size() ? (*list)[*index_] : FieldValue();
}

Status ScriptField::set_from_text(ScriptContext& context, std::string_view text) const {
    Status status = Status::success();
    std::optional<FieldValue> value = field_value_from_text(context, text, type_, status);
    return value ? set(*value) : status;
}

Status ScriptField::set(const FieldValue& value) const {
    if (!field_) {
        // The value must hold a bool here, as the pointer is not tested. set_from_text() ensures
        // it, since find() gives the switch the type kBool.
        component_->set_enabled(*value.as<bool>());
        return Status::success();
    }
    FieldValue whole = value;
    if (index_) {
        // A field is written as a whole, so changing an element means reading the list, replacing
        // one entry in the copy and writing it all back: setting index 1 of [1, 2, 3] to 9 writes
        // [1, 9, 3]. The component is unchanged until the write below.
        whole = field_->get(component_);
        auto* list = std::get_if<FieldValue::List>(&whole.data);
        if (!list || *index_ >= list->size())
            return Status::failure(fmt::format("{} is out of range", label_));
        (*list)[*index_] = value;
    }
    if (!field_->set(component_, whole))
        return Status::failure(fmt::format("{} does not take that value", label_));
    return Status::success();
}

}  // namespace lakerace
