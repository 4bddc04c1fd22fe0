// Reading one line of a scenario script: its words, and the numbers and flags in them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lakerace {

// Splits at spaces and tabs. "Double quotes" hold a word with spaces (\" and \\ inside); a #
// that starts a word begins a comment. Empty for a blank or comment line; nothing (with
// `error` set) for an unclosed quote.
std::optional<std::vector<std::string>> split_script_line(std::string_view line,
                                                          std::string& error);

std::optional<long long> parse_whole_number(std::string_view text);
// Any finite decimal number ("2", "0.5", "-1e3").
std::optional<double> parse_number(std::string_view text);
// "320x50": a width and a height, each any number parse_number takes.
std::optional<std::pair<double, double>> parse_size(std::string_view text);
// "true" or "false".
std::optional<bool> parse_flag(std::string_view text);

}  // namespace lakerace
