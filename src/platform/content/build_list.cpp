/*
 * Parses the build list into two lists of names and answers whether a name is on them. Errors are
 * collected rather than ending the read at the first one, so a single pass can report several bad
 * entries; text that does not parse or is not an object gives an empty list at once. Good entries
 * are kept even when others fail, so the caller must look at the errors before relying on the
 * result.
 */
#include "platform/content/build_list.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/content/source_parser.h"

namespace lakerace {

namespace {

using Kind = SourceValue::Kind;

// A missing key is no error here and leaves names as it was.
void read_names(const SourceValue& top, const char* key, const std::string& file,
                std::vector<std::string>& names, std::vector<ContentError>& errors) {
    const SourceValue* list = top.find(key);
    if (!list)
        return;
    if (!list->is(Kind::kArray)) {
        errors.push_back({file, list->line, "", key, "expected a list of names in [ ]"});
        return;
    }
    for (const SourceValue& entry : list->items) {
        // An entry that fails here is not added to the list, which keeps characters such as '/'
        // and '.' out of the paths built from it.
        if (!entry.is(Kind::kString) || !is_content_name(entry.text)) {
            errors.push_back({file, entry.line, "", key,
                              fmt::format("{} is not a name: use 1 to 64 letters, digits, '_' "
                                          "or '-'",
                                          entry.describe())});
        } else if (std::find(names.begin(), names.end(), entry.text) != names.end()) {
            errors.push_back(
                {file, entry.line, "", key, fmt::format("\"{}\" is listed twice", entry.text)});
        } else {
            names.push_back(entry.text);
        }
    }
}

}  // namespace

bool is_content_name(std::string_view name) {
    if (name.empty() || name.size() > 64)
        return false;
    // Spelled-out ranges keep the result independent of the locale, and the bytes of non-ASCII
    // letters fail.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

BuildList BuildList::read(std::string_view text, const std::string& file,
                          std::vector<ContentError>& errors) {
    BuildList list;
    ParsedSource parsed = parse_source(text);
    if (!parsed.value) {
        errors.push_back({file, parsed.error_line, "", "", parsed.error});
        return list;
    }
    const SourceValue& top = *parsed.value;
    if (!top.is(Kind::kObject)) {
        errors.push_back(
            {file, top.line, "", "", "expected { \"scenes\": [...], \"templates\": [...] }"});
        return list;
    }
    // keys[i] and items[i] belong together, so the error carries the line of the unknown key's
    // value.
    for (size_t i = 0; i < top.keys.size(); ++i) {
        if (top.keys[i] != "scenes" && top.keys[i] != "templates") {
            errors.push_back({file, top.items[i].line, "", "",
                              fmt::format("unknown key \"{}\" (the build list takes scenes and "
                                          "templates)",
                                          top.keys[i])});
        }
    }
    read_names(top, "scenes", file, list.scenes_, errors);
    read_names(top, "templates", file, list.templates_, errors);
    // Only said when nothing else is wrong, since the scene list may be empty just because its
    // entries were rejected.
    if (list.scenes_.empty() && errors.empty())
        errors.push_back({file, top.line, "", "scenes", "the build list names no scene"});
    return list;
}

bool BuildList::has_scene(std::string_view name) const {
    return std::find(scenes_.begin(), scenes_.end(), name) != scenes_.end();
}

bool BuildList::has_template(std::string_view name) const {
    return std::find(templates_.begin(), templates_.end(), name) != templates_.end();
}

}  // namespace lakerace
