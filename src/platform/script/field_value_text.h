// How a script shows the value of a component field, and whether it is the value a script
// line expects ("3", "0.5", "true", "Lake Race", "TopLeft", "/Canvas/Title", "none",
// "[1, 2, 3]").
#pragma once

#include <string>
#include <string_view>

#include "platform/core/field_value.h"

namespace lakerace {

std::string field_value_text(const FieldValue& value, const FieldType& type);

// Numbers compare as numbers (floats to a millionth), enums by name or number, references by
// path or "none", lists by their text with spaces ignored.
bool field_value_matches(const FieldValue& value, const FieldType& type, std::string_view expected);

}  // namespace lakerace
