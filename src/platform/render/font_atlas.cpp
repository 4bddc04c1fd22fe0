/*
 * Bakes a font once into a single-channel bitmap and lays out text as quads that point into it.
 * load fills the pixels, the glyph table and the vertical metrics, all at the bake size; the
 * measuring and layout methods only read them and scale by the wanted size over the bake size.
 * Text passes through decode_utf8 and split_lines before it is measured or placed, so text_width
 * and layout agree on characters and line breaks. A failed load returns null and gives the reason
 * in the status.
 */
#include "platform/render/font_atlas.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <stb_truetype.h>

namespace lakerace {

namespace {

// Decodes UTF-8, turning anything malformed into '?'.
std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        // Covers stray continuation bytes, impossible lead bytes and a sequence cut off by the end
        // of the text, so the loop below cannot read past the end.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. For
        // C3 A9, C3 leaves 3, and 3 shifted by 6 with 0x29 added gives 0xE9.
        char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : U'?');
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still read.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// The views point into the given string, so callers must keep it in a variable while they use the
// lines. There is one line more than there are line breaks: empty text gives one empty line, and a
// trailing break adds another.
std::vector<std::u32string_view> split_lines(const std::u32string& text) {
    std::vector<std::u32string_view> lines;
    std::u32string_view rest(text);
    for (size_t cut = rest.find(U'\n'); cut != std::u32string_view::npos; cut = rest.find(U'\n')) {
        lines.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    lines.push_back(rest);
    return lines;
}

// How far across (0, 0.5, 1) and down an alignment puts the text block.
std::array<float, 2> alignment_share(TextAlignment alignment) {
    // Relies on the enum running row by row, three to a row: value 5 gives column 2 and row 1, so
    // shares of 1 and 0.5.
    int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

// A glyph thinner than a pixel (the stem of an "l", a "-" in small text) may cover no pixel
// centre and draw nothing: it gets the whole pixel its middle falls in.
void widen_to_a_pixel(float& start, float& size) {
    if (size >= 1.0f)
        return;
    // A start of 10.3 with size 0.4 has its middle at 10.5, so it becomes pixel 10 with size 1.
    start = std::floor(start + size / 2.0f);
    size = 1.0f;
}

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::load(const AssetSource& assets, std::string_view font,
                                           Status& status) {
    std::vector<std::byte> bytes = assets.read(font).value_or(std::vector<std::byte>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info;
    // The font info keeps pointing into the bytes, so they must live until the metrics have been
    // read below.
    if (bytes.empty() || !stbtt_InitFont(&info, data, 0)) {
        status = Status::failure(fmt::format("cannot read the font {}", assets.describe(font)));
        return nullptr;
    }
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    atlas->pixels_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    // Starts zeroed, so a character that did not fit keeps an empty box and no advance: it draws
    // nothing and takes no room.
    std::array<stbtt_bakedchar, kCharCount> baked{};
    // A negative result means not every character fitted; those that did are still good.
    stbtt_BakeFontBitmap(data, 0, kBakePixels, atlas->pixels_.data(), kAtlasSize, kAtlasSize,
                         kFirstChar, kCharCount, baked.data());
    for (int i = 0; i < kCharCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<size_t>(i)];
        atlas->glyphs_[static_cast<size_t>(i)] = {static_cast<float>(b.x0),
                                                  static_cast<float>(b.y0),
                                                  static_cast<float>(b.x1),
                                                  static_cast<float>(b.y1),
                                                  b.xoff,
                                                  b.yoff,
                                                  b.xadvance};
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    // The descent is normally negative, as it lies below the baseline, so subtracting it adds to
    // the height: 800, -200 and a gap of 100 make 1100 font units before scaling.
    atlas->line_advance_ = static_cast<float>(ascent - descent + gap) * scale;
    status = Status::success();
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t code) const {
    // The range check comes before the subtraction, which would otherwise index outside the table.
    // The baked range has to include '?' for this fallback to work.
    if (code < kFirstChar || code >= static_cast<char32_t>(kFirstChar + kCharCount))
        code = U'?';
    return glyphs_[code - kFirstChar];
}

float FontAtlas::line_width(std::u32string_view line, float scale) const {
    float width = 0.0f;
    for (char32_t code : line)
        width += glyph(code).advance * scale;
    return width;
}

float FontAtlas::line_height(float font_pixels) const {
    return line_advance_ * font_pixels / kBakePixels;
}

float FontAtlas::text_width(std::string_view text, float font_pixels) const {
    std::u32string decoded = decode_utf8(text);
    float widest = 0.0f;
    for (std::u32string_view line : split_lines(decoded))
        widest = std::max(widest, line_width(line, font_pixels / kBakePixels));
    return widest;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view text, float font_pixels,
                                         const PixelRect& rect, TextAlignment alignment) const {
    std::u32string decoded = decode_utf8(text);
    std::vector<std::u32string_view> lines = split_lines(decoded);
    float scale = font_pixels / kBakePixels;
    auto [across, down] = alignment_share(alignment);
    float block_height = line_height(font_pixels) * static_cast<float>(lines.size());
    // Text taller than the rectangle makes the difference negative: a centred block then sticks
    // out equally above and below, and a bottom-aligned one only above. Lines wider than the
    // rectangle behave the same way sideways.
    float top = rect.y + (rect.height - block_height) * down;

    std::vector<GlyphQuad> quads;
    for (size_t row = 0; row < lines.size(); ++row) {
        float pen = rect.x + (rect.width - line_width(lines[row], scale)) * across;
        // Glyph offsets are measured from the baseline, so the first line sits one ascent below
        // the block's top.
        float baseline = top + ascent_ * scale + line_height(font_pixels) * static_cast<float>(row);
        for (char32_t code : lines[row]) {
            const Glyph& g = glyph(code);
            // A space has an empty box: it adds no quad but still moves the pen.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                constexpr float kTexel = 1.0f / static_cast<float>(kAtlasSize);
                PixelRect on_screen{pen + g.x_offset * scale, baseline + g.y_offset * scale,
                                    (g.x1 - g.x0) * scale, (g.y1 - g.y0) * scale};
                // Widening changes only the quad on screen; the atlas coordinates and the pen stay
                // as they are, so widths from line_width still hold.
                widen_to_a_pixel(on_screen.x, on_screen.width);
                widen_to_a_pixel(on_screen.y, on_screen.height);
                quads.push_back(
                    {on_screen, {g.x0 * kTexel, g.y0 * kTexel, g.x1 * kTexel, g.y1 * kTexel}});
            }
            pen += g.advance * scale;
        }
    }
    return quads;
}

}  // namespace lakerace
