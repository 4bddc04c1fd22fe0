// Writes the pixels the renderer read back as a PNG file, for screenshots.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/core/status.h"

namespace lakerace {

// `rgba` holds width x height pixels, four bytes each, with the bottom row first (as GL reads
// them); the file shows the top row first.
Status write_png(const std::filesystem::path& file, int width, int height,
                 const std::vector<unsigned char>& rgba);

}  // namespace lakerace
