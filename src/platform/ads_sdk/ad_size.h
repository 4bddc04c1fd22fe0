// A banner's size in density-independent pixels (dp); its size on screen in pixels follows from
// the screen's density.
#pragma once

namespace lakerace {

struct AdSize {
    int width = 0;
    int height = 0;
};

// The network's standard banner and its medium rectangle.
inline constexpr AdSize kBannerSize{320, 50};
inline constexpr AdSize kMediumRectangleSize{300, 250};

}  // namespace lakerace
