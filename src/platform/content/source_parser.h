// Reads the text of a content file (JSON with // and /* */ comments) into a SourceValue tree
// that knows the line of every value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/content/source_value.h"

namespace lakerace {

struct ParsedSource {
    std::optional<SourceValue> value;  // empty when the text is not valid
    int error_line = 0;
    // "JSON syntax error: ..." for broken text; otherwise the bound or rule the text broke.
    std::string error;
};

// Deeper nesting than this is refused: no scene needs it, and it keeps every walk over the tree
// shallow however the file was written.
inline constexpr int kMaxSourceDepth = 128;
// More values than this in one file are refused while parsing: the largest scene holds under a
// tenth of it, and the tree of a refused file never costs more than a few tens of megabytes.
inline constexpr long kMaxSourceValues = 250'000;

// Also refuses a key given twice in one object, which JSON parsers usually let pass silently.
ParsedSource parse_source(std::string_view text);

}  // namespace lakerace
