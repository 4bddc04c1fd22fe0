/*
 * Looks up members of a parsed JSON value by walking its parallel key and item lists, and words a
 * value for error messages by its kind.
 */
#include "platform/content/source_value.h"

#include <fmt/format.h>

namespace lakerace {

// Gives nullptr both for a missing key and for a value that is not an object, so callers need no
// kind check first. The pointer leads into `items` and holds only while that vector is unchanged.
const SourceValue* SourceValue::find(std::string_view key) const {
    if (kind != Kind::kObject)
        return nullptr;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key)
            return &items[i];
    }
    return nullptr;
}

std::string SourceValue::describe() const {
    switch (kind) {
        case Kind::kNull:
            return "null";
        case Kind::kBool:
            return boolean ? "true" : "false";
        case Kind::kInt:
            return fmt::format("the whole number {}", integer);
        case Kind::kFloat:
            return fmt::format("the number {}", number);
        case Kind::kString:
            // Long enough to recognise, short enough that a pasted blob does not flood the log.
            if (text.size() > 40)
                return fmt::format("the text \"{}...\"", text.substr(0, 40));
            return fmt::format("the text \"{}\"", text);
        case Kind::kArray:
            return fmt::format("a list of {}", items.size());
        case Kind::kObject:
            return "an object";
    }
    return "?";
}

}  // namespace lakerace
