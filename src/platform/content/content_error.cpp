/*
 * Builds one-line texts from content errors, leaving out the line, object path or field that is
 * unset.
 */
#include "platform/content/content_error.h"

#include <fmt/format.h>

namespace lakerace {

std::string ContentError::to_string() const {
    std::string text = file;
    if (line > 0)
        text += fmt::format(":{}", line);
    text += ": ";
    if (!object_path.empty())
        text += object_path + ": ";
    if (!field.empty())
        text += field + ": ";
    return text + message;
}

std::string summarise(const std::vector<ContentError>& errors) {
    if (errors.empty())
        return {};
    std::string text = errors.front().to_string();
    // Three errors give the first one's text followed by " (and 2 more)".
    if (errors.size() > 1)
        text += fmt::format(" (and {} more)", errors.size() - 1);
    return text;
}

}  // namespace lakerace
