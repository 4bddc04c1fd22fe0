/*
 * Stores preference values in a text note beside the database and reads them back. Each value is
 * one line of type, number and escaped key, separated by single spaces. Writing replaces the whole
 * note, and reading skips lines it cannot split or parse, so one bad line does not cost the
 * others.
 */
#include "platform/prefs/refused_saves.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/durable_file.h"

namespace lakerace::refused_saves {

namespace {

// A note never holds more than a few keys; a bigger file is not ours.
constexpr size_t kMaxNoteBytes = 1 << 20;

// Keys may hold any byte: a line break and the backslash are escaped so each value is a line.
std::string escaped_key(std::string_view key) {
    std::string text;
    for (const char c : key) {
        // Without escaping the backslash too, a key holding a backslash followed by an n would
        // come back with a line break.
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return text;
}

std::string unescaped_key(std::string_view text) {
    std::string key;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            key += text[i] == 'n' ? '\n' : text[i];
        } else {
            key += text[i];
        }
    }
    return key;
}

}  // namespace

std::filesystem::path note_path(const std::filesystem::path& database) {
    return std::filesystem::path(database.native() + ".refused");
}

Status write(const std::filesystem::path& database, const Values& values) {
    std::string text =
        "# Saves the prefs table beside this file turned down; the game sets that file aside at "
        "its next start and saves these in a new one.\n";
    // The key goes last because it may contain spaces itself; the type word lets the value return
    // as the same type.
    for (const auto& [key, value] : values) {
        if (const int* whole = std::get_if<int>(&value))
            text += fmt::format("int {} {}\n", *whole, escaped_key(key));
        else
            text += fmt::format("float {} {}\n", std::get<float>(value), escaped_key(key));
    }
    return replace_file(note_path(database), text);
}

Values read(const std::filesystem::path& database) {
    std::string error;
    // A note that is absent, too big or unreadable gives no values; the reason is not passed on.
    const std::optional<std::string> text =
        read_small_file(note_path(database), kMaxNoteBytes, error);
    Values values;
    std::istringstream lines(text.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        // In "int 5 best lap" type_end is 3 and value_end is 5, so the key is everything after
        // that: "best lap".
        const size_t type_end = line.find(' ');
        const size_t value_end =
            type_end == std::string::npos ? std::string::npos : line.find(' ', type_end + 1);
        // The heading line has enough spaces to split like a value, so it is recognised by its #
        // instead.
        if (line.starts_with('#') || value_end == std::string::npos)
            continue;
        const std::string_view type(line.data(), type_end);
        const char* first = line.data() + type_end + 1;
        const char* last = line.data() + value_end;
        const std::string key = unescaped_key(std::string_view(line).substr(value_end + 1));
        // strtof, not from_chars: the web build's library has no from_chars for floats.
        char* number_end = nullptr;
        const std::string number(first, last);
        // The number must reach exactly to the second space, so "12x" is left out. If a key
        // appears twice, the later line wins.
        if (int whole = 0; type == "int" && std::from_chars(first, last, whole).ptr == last)
            values.insert_or_assign(key, whole);
        else if (const float value = std::strtof(number.c_str(), &number_end);
                 type == "float" && !number.empty() && *number_end == '\0')
            values.insert_or_assign(key, value);
    }
    return values;
}

}  // namespace lakerace::refused_saves
