/*
 * Breaks a script line into words and reads numbers, sizes and flags from single words. The
 * splitter makes one pass with a shared index, which the quoted and the bare branch both leave
 * just past their word. The parsers return nothing for text that does not fit, leaving the message
 * to the caller.
 */
#include "platform/script/script_line.h"

#include <charconv>

#include "platform/core/decimal_text.h"

namespace lakerace {

std::optional<std::vector<std::string>> split_script_line(std::string_view line,
                                                          std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The \r is skipped so that scripts with CRLF line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached at the start of a word, so "a#b" stays one word.
        if (c == '#')
            break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // Before other characters a backslash is kept as it stands, so \n in quotes
                // remains two characters.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    q = line[i++];
                word += q;
            }
            if (!closed) {
                error = "a quoted word is not closed with \"";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // An empty pair of quotes adds an empty word, which lets a line pass empty text.
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<long long> parse_whole_number(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end test refuses "12abc";
    // overflow is refused through the error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> parse_number(std::string_view text) {
    return parse_decimal(text);
}

std::optional<std::pair<double, double>> parse_size(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    auto width = parse_number(text.substr(0, x));
    auto height = parse_number(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return std::pair{*width, *height};
}

std::optional<bool> parse_flag(std::string_view text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

}  // namespace lakerace
