// How the garage writes a score or a price: a whole number, halves away from zero, with no
// group separators, so 12.4 reads "12".
#pragma once

#include <cmath>
#include <string>

#include <fmt/format.h>

namespace lakerace {

inline std::string score_text(float value) {
    // Adding 0.0 turns a rounded -0 into 0, so a small negative score does not read "-0".
    return fmt::format("{:.0f}", std::round(static_cast<double>(value)) + 0.0);
}

}  // namespace lakerace
