// A component field as a script line names it: "count", one element of an array or list
// ("thresholds[2]"), or "enabled", the component's own switch when its type registers no field
// of that name. Scripts read it and set it from the text of a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/field_value.h"
#include "platform/core/status.h"
#include "platform/core/type_registry.h"

namespace lakerace {

class ScriptContext;

// The value `text` stands for in a field of `type`, written as field_value_text shows it: a
// number, true/false, a text, an enum name, an object path or none. Nothing, with `status`
// saying why, for text that does not fit or a kind a script cannot set (lists, hooks, assets).
std::optional<FieldValue> field_value_from_text(ScriptContext& context, std::string_view text,
                                                const FieldType& type, Status& status);

class ScriptField {
  public:
    // The field `field_text` of the `type_name` component on the object at `path`; nothing,
    // with `status` saying why, for an unknown path, component or field or an index out of
    // range.
    static std::optional<ScriptField> find(ScriptContext& context, std::string_view path,
                                           std::string_view type_name, std::string_view field_text,
                                           Status& status);

    // "Probe.thresholds[2]", for messages.
    const std::string& label() const { return label_; }
    const FieldType& type() const { return type_; }
    FieldValue get() const;
    // Sets the field to the value `text` stands for (field_value_from_text).
    Status set_from_text(ScriptContext& context, std::string_view text) const;

  private:
    ScriptField(Component& component, std::optional<FieldInfo> field, FieldType type,
                std::optional<size_t> index, std::string label);

    Status set(const FieldValue& value) const;

    Component* component_;
    // Nothing for the component's own enabled switch.
    std::optional<FieldInfo> field_;
    FieldType type_;
    std::optional<size_t> index_;
    std::string label_;
};

}  // namespace lakerace
