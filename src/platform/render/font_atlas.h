// A TrueType font baked once into a single-channel atlas (Latin-1), and the layout of text in
// it: lines, widths and glyph rectangles placed in a label's rectangle by its alignment. Text
// of any size scales from the one bake, so a label's size costs nothing extra.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_source.h"
#include "platform/core/status.h"
#include "platform/ui/pixel_rect.h"
#include "platform/ui/text_alignment.h"

namespace lakerace {

// The fonts the game's labels use, content paths (DejaVu Sans and its bold, from Debian's
// fonts-dejavu-core).
inline constexpr const char* kDefaultFont = "assets/fonts/DejaVuSans.ttf";
inline constexpr const char* kBoldFont = "assets/fonts/DejaVuSans-Bold.ttf";

struct GlyphQuad {
    PixelRect rect;             // on screen
    std::array<float, 4> uv{};  // u0, v0, u1, v1 in the atlas
};

class FontAtlas {
  public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakePixels = 56.0f;

    // Reads and bakes the font at content path `font`; the status names it when that fails.
    static std::unique_ptr<FontAtlas> load(const AssetSource& assets, std::string_view font,
                                           Status& status);

    // One byte per texel, kAtlasSize square, row 0 at the top.
    const std::vector<unsigned char>& pixels() const { return pixels_; }

    // From one line's top to the next line's top, at `font_pixels` high text.
    float line_height(float font_pixels) const;
    // The widest line's advance; lines split at '\n'.
    float text_width(std::string_view text, float font_pixels) const;
    // The glyphs of `text` placed in `rect`, aligned as asked. Characters outside Latin-1 show
    // as '?'; text may overflow a rectangle too small for it, as labels do.
    std::vector<GlyphQuad> layout(std::string_view text, float font_pixels, const PixelRect& rect,
                                  TextAlignment alignment) const;

  private:
    struct Glyph {
        float x0, y0, x1, y1;  // in the atlas, texels
        float x_offset, y_offset, advance;
    };
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 224;

    const Glyph& glyph(char32_t code) const;
    float line_width(std::u32string_view line, float scale) const;

    std::vector<unsigned char> pixels_;
    std::array<Glyph, kCharCount> glyphs_{};
    float ascent_ = 0.0f;        // bake pixels above the baseline
    float line_advance_ = 0.0f;  // bake pixels from line to line
};

}  // namespace lakerace
