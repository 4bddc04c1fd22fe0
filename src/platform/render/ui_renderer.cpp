/*
 * Draws a list of interface items over the current framebuffer, in window pixels with y pointing
 * down. `begin` must come first, as it sets the blending, the screen size in each program and the
 * size panels are scaled by. `draw` then sends each item to a panel, a sprite or text, and all of
 * them end in `submit`, which uploads the triangles to one shared vertex buffer and draws at once.
 * Depth testing is off, so call order alone decides what lies on top.
 */
#include "platform/render/ui_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace lakerace {

namespace {

// Maps pixels to clip space and flips y: on a 1280 x 720 screen, pixel (0, 0) lands on (-1, 1),
// the top left, and (1280, 720) on (1, -1).
constexpr char kVertexShader[] = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
uniform vec2 u_screen;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    vec2 clip = a_position / u_screen * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

// One program per fill (FILL, defined before it), as the software renderer works every branch of
// a shader for every pixel: text and pictures do not pay for the panel's rounded box.
constexpr char kFragmentBody[] = R"(
precision mediump float;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec4 u_panel;         // a panel's x, y, width, height in pixels
uniform vec3 u_panel_style;   // its corner radius, and its shadow's drop and blur in pixels
uniform vec3 u_panel_look;    // its sheen (1 raised, -1 sunk, 0 flat), shadow share, ring width
out vec4 frag_color;
// Distance from `p` to a rounded box reaching `extent` each way from the origin, negative inside.
float rounded_box(vec2 p, vec2 extent, float radius) {
    vec2 q = abs(p) - extent + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
#if FILL == 1
    frag_color = texture(u_texture, v_uv) * u_color;
#elif FILL == 2
    frag_color = vec4(u_color.rgb, u_color.a * texture(u_texture, v_uv).r);
#elif FILL == 3
    // v_uv is the pixel: a rounded panel, a little lighter at its top, over a soft shadow.
    vec2 extent = u_panel.zw * 0.5;
    vec2 p = v_uv - u_panel.xy - extent;
    float radius = u_panel_style.x;
    float edge = rounded_box(p, extent, radius);
    float inside = clamp(0.5 - edge, 0.0, 1.0);
    float ring = u_panel_look.z;
    if (ring > 0.0) {
        // The box is the focused rectangle grown by `ring`: the ring fills the growth, with
        // a soft glow beyond it.
        float band = clamp(0.5 - (abs(edge + ring * 0.5) - ring * 0.5), 0.0, 1.0);
        float glow = (1.0 - smoothstep(0.0, ring * 2.0, edge)) * step(0.0, edge) * 0.35;
        frag_color = vec4(u_color.rgb, max(band, glow) * u_color.a);
        return;
    }
    float drop = u_panel_style.y;
    float blur = u_panel_style.z;
    float shadow = 1.0 - smoothstep(-blur, blur, rounded_box(p - vec2(0.0, drop), extent, radius));
    // A sheen along the top edge and a darker foot, the face between them its own colour;
    // sunk in, the top is in shade and the foot catches the light.
    float down = clamp((p.y + extent.y) / u_panel.w, 0.0, 1.0);
    float sheen = u_panel_look.x;
    vec3 lit = u_color.rgb * (1.0 + sheen * (0.14 * (1.0 - smoothstep(0.0, 0.12, down))
                                             - 0.1 * smoothstep(0.88, 1.0, down)));
    float shadow_alpha = shadow * 0.45 * u_panel_look.y * u_color.a * u_color.a;
    float alpha = inside * u_color.a + (1.0 - inside) * shadow_alpha;
    frag_color = vec4(lit * (inside * u_color.a / max(alpha, 1e-4)), alpha);
#else
    frag_color = u_color;
#endif
}
)";

// Panels: corner radius and shadow in pixels at 720 lines, at most this share of the short side.
constexpr float kCornerRadius = 14.0f;
constexpr float kShadowDrop = 4.0f;
constexpr float kShadowBlur = 7.0f;
constexpr float kReferenceLines = 720.0f;
// A pressed button's face is this much darker; the focus ring is this wide, at 720 lines.
constexpr float kPressedShade = 0.78f;
constexpr float kFocusRing = 4.0f;
// Light text gets a dark rim this share of its size all round.
constexpr float kRimShare = 1.0f / 22.0f;
// Its opacity is multiplied by the text's own, so the rim fades out together with the letters.
constexpr UiColor kRimColor = {0.02f, 0.05f, 0.08f, 0.85f};

constexpr std::array<float, 4> kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

// GLSL wants #version ahead of everything else, and FILL has to be defined before the body's #if
// tests it, so both lines are put in front here.
std::string fragment_shader(int fill) {
    return "#version 300 es\n#define FILL " + std::to_string(fill) + "\n" + kFragmentBody;
}

}  // namespace

// On failure the reason is logged and the face comes back without an atlas; the drawing code tests
// for that instead of treating it as an error.
UiRenderer::Face UiRenderer::load_face(const AssetSource& assets, std::string_view font) {
    Face face;
    Status status = Status::success();
    face.atlas = FontAtlas::load(assets, font, status);
    if (!face.atlas) {
        debug_log::info("renderer: " + status.message());
        return face;
    }
    glGenTextures(1, &face.texture);
    glBindTexture(GL_TEXTURE_2D, face.texture);
    // The atlas has one byte per texel and no padding between rows; the default alignment of 4
    // would misread rows whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, face.atlas->pixels().data());
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps, without which
    // the texture would not be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return face;
}

UiRenderer::UiRenderer(const AssetSource& assets, std::string_view font, std::string_view bold_font)
    : programs_{GlProgram(kVertexShader, fragment_shader(0).c_str()),
                GlProgram(kVertexShader, fragment_shader(1).c_str()),
                GlProgram(kVertexShader, fragment_shader(2).c_str()),
                GlProgram(kVertexShader, fragment_shader(3).c_str())},
      textures_(assets),
      regular_(load_face(assets, font)),
      bold_(load_face(assets, bold_font)) {
    // Without the regular face no text is drawn at all, even if the bold one loaded, because
    // `draw` tests only the regular atlas.
    if (!regular_.atlas)
        debug_log::info("renderer: labels are not drawn");
    else if (!bold_.atlas)
        debug_log::info("renderer: bold labels are set in the labels' font");
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    // The vertex array remembers this layout, so `submit` only has to bind it: four floats a
    // vertex, x and y first, then u and v 8 bytes in.
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

// Needs the GL context still current, since it deletes GL objects.
UiRenderer::~UiRenderer() {
    for (const Face* face : {&regular_, &bold_}) {
        if (face->texture)
            glDeleteTextures(1, &face->texture);
    }
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

// One program that failed makes the whole renderer invalid, and `submit` then draws nothing,
// whatever the fill.
bool UiRenderer::valid() const {
    return std::all_of(programs_.begin(), programs_.end(),
                       [](const GlProgram& program) { return program.valid(); });
}

const std::string& UiRenderer::error() const {
    for (const GlProgram& program : programs_) {
        if (!program.valid())
            return program.error();
    }
    // Reached when all programs are valid; a reference has to be returned in any case.
    return programs_.front().error();
}

// Call this before drawing and again after a change of window size. It also puts back the depth
// and blend state that drawing the scene may have changed.
void UiRenderer::begin(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so the screen size has to be set in each one separately.
    for (const GlProgram& program : programs_) {
        glUseProgram(program.id());
        glUniform2f(program.uniform("u_screen"), static_cast<float>(width),
                    static_cast<float>(height));
        // Unit 0 is the one `submit` binds its texture to.
        glUniform1i(program.uniform("u_texture"), 0);
    }
    width_ = width;
    height_ = height;
}

// Appends two triangles sharing the diagonal from top left to bottom right, 24 floats in all. `uv`
// holds left, top, right and bottom.
void UiRenderer::add_quad(std::vector<float>& vertices, const PixelRect& rect,
                          const std::array<float, 4>& uv) {
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    vertices.insert(vertices.end(),
                    {x0, y0, uv[0], uv[1], x1, y0, uv[2], uv[1], x1, y1, uv[2], uv[3],
                     x0, y0, uv[0], uv[1], x1, y1, uv[2], uv[3], x0, y1, uv[0], uv[3]});
}

// Replaces the buffer's contents on each call, so `vertices` can be reused as soon as this
// returns. Uniforms set beforehand on the same program, as `draw_panel` does, stay in force.
void UiRenderer::submit(const std::vector<float>& vertices, const UiColor& color, Fill fill,
                        unsigned texture) {
    if (vertices.empty() || !valid())
        return;
    const GlProgram& program = program_for(fill);
    glUseProgram(program.id());
    glUniform4f(program.uniform("u_color"), color[0], color[1], color[2], color[3]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    // Four floats make a vertex, so one quad's 24 floats draw 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
    glBindVertexArray(0);
}

// Takes the rectangle and colour by value because the looks below alter them.
void UiRenderer::draw_panel(PixelRect rect, UiColor color, UiDrawItem::Look look) {
    // A rectangle over the whole screen (a shade) stays square.
    if (rect.width >= static_cast<float>(width_) && rect.height >= static_cast<float>(height_)) {
        std::vector<float> vertices;
        add_quad(vertices, rect, kWholeTexture);
        submit(vertices, color, Fill::kColor, 0);
        return;
    }
    const float scale = static_cast<float>(height_) / kReferenceLines;
    float sheen = 1.0f;
    float shadow = 1.0f;
    // Above zero only for the focus ring, which also switches the shader to its ring branch.
    float ring = 0.0f;
    switch (look) {
        case UiDrawItem::Look::kPanel:
        case UiDrawItem::Look::kButton:
            break;
        case UiDrawItem::Look::kPressed:
            // Pushed down onto its shadow, darker, lit from below.
            rect.y += kShadowDrop * scale * 0.75f;
            for (int i = 0; i < 3; ++i)
                color[i] *= kPressedShade;
            sheen = -1.0f;
            shadow = 0.25f;
            break;
        case UiDrawItem::Look::kDisabled:
            // Flat and without a shadow. The colour is not dimmed here, as `build_ui_draw_list`
            // has already done that.
            sheen = 0.0f;
            shadow = 0.0f;
            break;
        case UiDrawItem::Look::kFocusRing:
            // At 1080 lines the ring is 6 pixels wide; below 360 lines it would fall under 2, so
            // it is held there to stay visible.
            ring = std::max(2.0f, kFocusRing * scale);
            break;
    }
    // Half the short side is the largest radius that fits: a bar 20 pixels high gets 10 and so
    // round ends. Adding the ring's width keeps its outer corner parallel to the inner one. This
    // must be taken before the rectangle is grown below.
    const float radius = std::min(kCornerRadius * scale, std::min(rect.width, rect.height) * 0.5f) +
                         (ring > 0.0f ? ring : 0.0f);
    const float drop = kShadowDrop * scale;
    const float blur = kShadowBlur * scale;
    // Room for what is painted outside the box: the shadow reaches drop + blur beyond it, and the
    // glow fades out two ring widths away. A smaller margin would cut them off in a straight line.
    const float margin = drop + blur + ring * 3.0f;
    // The ring is painted inside the box's edge, so the box grows by its width to leave the
    // focused rectangle uncovered.
    if (ring > 0.0f)
        rect = {rect.x - ring, rect.y - ring, rect.width + 2 * ring, rect.height + 2 * ring};
    PixelRect outer{rect.x - margin, rect.y - margin, rect.width + 2 * margin,
                    rect.height + 2 * margin};
    std::vector<float> vertices;
    // The texture coordinates repeat the pixel positions, so the shader receives each pixel's
    // place on the screen in v_uv and can measure its distance to the box.
    add_quad(vertices, outer, {outer.x, outer.y, outer.x + outer.width, outer.y + outer.height});
    const GlProgram& panel = program_for(Fill::kPanel);
    // The program has to be in use before its uniforms are set; `submit` selects the same one
    // again and adds the colour.
    glUseProgram(panel.id());
    glUniform4f(panel.uniform("u_panel"), rect.x, rect.y, rect.width, rect.height);
    glUniform3f(panel.uniform("u_panel_style"), radius, drop, blur);
    glUniform3f(panel.uniform("u_panel_look"), sheen, shadow, ring);
    submit(vertices, color, Fill::kPanel, 0);
}

// The regular atlas must have loaded, as it is used without a test when bold is not wanted or not
// there; `draw` checks this first.
void UiRenderer::draw_text(const UiDrawItem& item) {
    const Face& face = item.bold && bold_.atlas ? bold_ : regular_;
    const std::vector<GlyphQuad> glyphs =
        face.atlas->layout(item.text, item.font_pixels, item.rect, item.alignment);
    auto glyphs_at = [&](float dx, float dy, std::vector<float>& vertices) {
        // Copies each quad, so that the shift does not add up from one call to the next.
        for (GlyphQuad glyph : glyphs) {
            glyph.rect.x += dx;
            glyph.rect.y += dy;
            add_quad(vertices, glyph.rect, glyph.uv);
        }
    };
    std::vector<float> vertices;
    const UiColor& c = item.color;
    // Weighs the channels by how bright they look. White gives 1.0 and gets a rim; text at 0.5 or
    // darker goes without.
    if (0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2] > 0.5f) {
        // Rounded to whole pixels and never below 1: text of 22 pixels gets 1, text of 44 gets 2.
        const float rim = std::max(1.0f, std::round(item.font_pixels * kRimShare));
        // Eight shifted copies, one for each neighbouring direction; the centre is left out
        // because the text itself goes there.
        for (float dx : {-rim, 0.0f, rim})
            for (float dy : {-rim, 0.0f, rim})
                if (dx != 0.0f || dy != 0.0f)
                    glyphs_at(dx, dy, vertices);
        UiColor shade = kRimColor;
        shade[3] *= c[3];
        // The rim is drawn before the letters so that they cover its inner part; the buffer is
        // then emptied for them.
        submit(vertices, shade, Fill::kGlyphs, face.texture);
        vertices.clear();
    }
    glyphs_at(0.0f, 0.0f, vertices);
    submit(vertices, c, Fill::kGlyphs, face.texture);
}

// Draws in list order, each item over the ones before it.
void UiRenderer::draw(const std::vector<UiDrawItem>& items) {
    std::vector<float> vertices;
    for (const UiDrawItem& item : items) {
        // Nothing shows of an item faded all the way out (a title or a hint after its time).
        if (item.color[3] <= 0.0f)
            continue;
        vertices.clear();
        if (item.kind == UiDrawItem::Kind::kImage) {
            if (item.fill <= 0.0f)
                continue;
            PixelRect shown = item.rect;
            // Cut from the right: with a fill of 0.25, a bar 200 pixels wide shows its left 50.
            shown.width *= item.fill;
            unsigned texture = item.sprite.empty() ? 0 : textures_.get(item.sprite);
            // Zero stands both for an item without a sprite and for a sprite that could not be
            // loaded; each is drawn as a plain panel.
            if (!texture) {
                draw_panel(shown, item.color, item.look);
                continue;
            }
            // The texture is cut by the same share as the width, so a partly filled picture is
            // cropped and not squeezed.
            add_quad(vertices, shown, {0.0f, 0.0f, item.fill, 1.0f});
            submit(vertices, item.color, Fill::kTexture, texture);
        } else if (regular_.atlas) {
            draw_text(item);
        }
    }
}

// Draws one whole picture outside any list, stretched to `rect`. It relies on the state set by
// `begin`, and a picture that cannot be loaded leaves the screen as it was.
void UiRenderer::draw_texture(const std::string& path, const PixelRect& rect) {
    unsigned texture = textures_.get(path);
    if (!texture)
        return;
    std::vector<float> vertices;
    add_quad(vertices, rect, kWholeTexture);
    submit(vertices, kWhite, Fill::kTexture, texture);
}

}  // namespace lakerace
