// Reads a decimal number written out in full ("12", "-0.5", "1e3"): no spaces, no leading '+',
// no hex, nothing after it, finite. One reader for every text the game parses (scripts,
// settings), since the WebAssembly build's libc++ has no floating-point std::from_chars.
#pragma once

#include <optional>
#include <string_view>

namespace lakerace {

std::optional<double> parse_decimal(std::string_view text);

}  // namespace lakerace
