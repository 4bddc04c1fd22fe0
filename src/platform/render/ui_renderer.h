// Draws the user interface over the world: the UI draw list (coloured and sprite rectangles,
// text in the baked font) and stretched textures for the GUI painter, in window pixels with
// the origin top-left. Needs a current GL ES 3.0 context.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/render/gl_program.h"
#include "platform/render/texture_cache.h"
#include "platform/render/ui_draw_list.h"

namespace lakerace {

class UiRenderer {
  public:
    // Sprites and the fonts (content paths: the labels' and the bold display face) come from
    // `assets`, which outlives the renderer. Without a readable font, text is left out; without
    // the bold one, bold text is set in the other (each logged once).
    UiRenderer(const AssetSource& assets, std::string_view font, std::string_view bold_font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool valid() const;
    const std::string& error() const;

    // Sets up blending for a window of this size; call before drawing a frame's UI.
    void begin(int width, int height);
    void draw(const std::vector<UiDrawItem>& items);
    // A texture under the assets directory stretched over `rect`, untinted.
    void draw_texture(const std::string& path, const PixelRect& rect);

  private:
    enum class Fill { kColor = 0, kTexture = 1, kGlyphs = 2, kPanel = 3 };
    // A font baked into its atlas texture.
    struct Face {
        std::unique_ptr<FontAtlas> atlas;
        unsigned texture = 0;
    };
    static Face load_face(const AssetSource& assets, std::string_view font);
    // A plain rectangle as a rounded panel with a soft shadow below it, shaped by its look
    // (raised, pressed in, flat, or a ring round it).
    void draw_panel(PixelRect rect, UiColor color, UiDrawItem::Look look);
    // Light text on a dark rim, so it reads over the sky.
    void draw_text(const UiDrawItem& item);
    // Quads as x, y, u, v per vertex, six vertices each.
    void submit(const std::vector<float>& vertices, const UiColor& color, Fill fill,
                unsigned texture);
    static void add_quad(std::vector<float>& vertices, const PixelRect& rect,
                         const std::array<float, 4>& uv);

    const GlProgram& program_for(Fill fill) const { return programs_[static_cast<size_t>(fill)]; }

    // One program per Fill, in its order.
    std::array<GlProgram, 4> programs_;
    TextureCache textures_;
    Face regular_;
    Face bold_;
    unsigned vertex_array_ = 0;
    unsigned vertex_buffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace lakerace
