// A colour as red, green, blue and opacity, each 0 to 1; content writes it [r, g, b, a].
#pragma once

#include <array>

namespace lakerace {

using UiColor = std::array<float, 4>;

inline constexpr UiColor kWhite = {1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace lakerace
