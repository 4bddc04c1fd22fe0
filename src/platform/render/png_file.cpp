/*
 * Checks the picture's size, turns its rows upside down in a copy and hands that to
 * stb_image_write, reporting failure through the Status.
 */
#include "platform/render/png_file.h"

#include <algorithm>

#include <fmt/format.h>
#include <stb_image_write.h>

namespace lakerace {

Status write_png(const std::filesystem::path& file, int width, int height,
                 const std::vector<unsigned char>& rgba) {
    size_t row = static_cast<size_t>(width) * 4;
    // The sign tests come first, since a negative size cast to size_t would be huge.
    if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<size_t>(height))
        return Status::failure(fmt::format("cannot write {}: no picture to write", file.string()));
    std::vector<unsigned char> top_first(rgba.size());
    // Row y lands y + 1 rows before the end: of three rows, row 0 becomes row 2.
    for (size_t y = 0; y < static_cast<size_t>(height); ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    top_first.end() - static_cast<std::ptrdiff_t>(row * (y + 1)));
    if (!stbi_write_png(file.string().c_str(), width, height, 4, top_first.data(),
                        static_cast<int>(row)))
        return Status::failure(fmt::format("cannot write {}", file.string()));
    return Status::success();
}

}  // namespace lakerace
