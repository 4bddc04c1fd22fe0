/*
 * Draws rectangles, sprites and text as textured triangles with one shader program and one vertex
 * buffer. begin() sets the GL state and screen size that later draws rely on, so it comes first in
 * a frame and again when the size changes. draw() and draw_texture() build vertices with
 * add_quad() and pass them to submit(), which issues one draw call per item. Items are blended in
 * list order with no depth test, so later ones cover earlier ones.
 */
#include "platform/render/ui_renderer.h"

#include <GLES3/gl3.h>

#include "platform/core/log.h"

namespace lakerace {

namespace {

// Maps window pixels, y downwards, to clip space, y upwards. In an 800 x 600 window the pixel
// (400, 150) gives (0, -0.5), flipped to (0, 0.5), the middle of the upper half.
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

// submit() passes Fill as an integer, so the enum must agree with the values here: 1 tints a
// texture, 2 takes the red channel as glyph coverage, and others give a plain colour.
constexpr char kFragmentShader[] = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform vec4 u_color;
uniform int u_fill;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    if (u_fill == 1)
        frag_color = texture(u_texture, v_uv) * u_color;
    else if (u_fill == 2)
        frag_color = vec4(u_color.rgb, u_color.a * texture(u_texture, v_uv).r);
    else
        frag_color = u_color;
}
)";

// Left, top, right, bottom. stb_image puts the top row first, so v = 0 belongs at the rectangle's
// top edge.
constexpr std::array<float, 4> kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

UiRenderer::UiRenderer(const AssetSource& assets, std::string_view font)
    : program_(kVertexShader, kFragmentShader), textures_(assets) {
    Status status = Status::success();
    font_ = FontAtlas::load(assets, font, status);
    // A missing font is not fatal: images still draw, and draw() skips text items.
    if (!font_) {
        debug_log::info("renderer: " + status.message() + "; labels are not drawn");
    } else {
        glGenTextures(1, &font_texture_);
        glBindTexture(GL_TEXTURE_2D, font_texture_);
        // The atlas has one byte a pixel with no padding between rows. GL's default alignment of 4
        // would misread rows whose width is not a multiple of four.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0,
                     GL_RED, GL_UNSIGNED_BYTE, font_->pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    glEnableVertexAttribArray(0);
    // Each vertex is four floats, x, y, u, v: 16 bytes, with the texture coordinates 8 bytes in.
    // add_quad() must write this same layout.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    if (font_texture_)
        glDeleteTextures(1, &font_texture_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

void UiRenderer::begin(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(program_.uniform("u_screen"), static_cast<float>(width),
                static_cast<float>(height));
    // Texture unit 0 is the one submit() binds to.
    glUniform1i(program_.uniform("u_texture"), 0);
}

void UiRenderer::add_quad(std::vector<float>& vertices, const PixelRect& rect,
                          const std::array<float, 4>& uv) {
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    // Two triangles sharing the diagonal from top left to bottom right: six vertices, 24 floats.
    vertices.insert(vertices.end(),
                    {x0, y0, uv[0], uv[1], x1, y0, uv[2], uv[1], x1, y1, uv[2], uv[3],
                     x0, y0, uv[0], uv[1], x1, y1, uv[2], uv[3], x0, y1, uv[0], uv[3]});
}

void UiRenderer::submit(const std::vector<float>& vertices, const UiColor& color, Fill fill,
                        unsigned texture) {
    // Text that lays out to no glyphs ends here without a draw call.
    if (vertices.empty() || !valid())
        return;
    glUniform4f(program_.uniform("u_color"), color[0], color[1], color[2], color[3]);
    glUniform1i(program_.uniform("u_fill"), static_cast<int>(fill));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    // Replaces the whole buffer on each call, so its size follows the vertices given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    // Four floats make a vertex, so one quad's 24 floats draw 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
    glBindVertexArray(0);
}

void UiRenderer::draw(const std::vector<UiDrawItem>& items) {
    std::vector<float> vertices;
    for (const UiDrawItem& item : items) {
        // Clearing keeps the allocated memory for the next item.
        vertices.clear();
        if (item.kind == UiDrawItem::Kind::kImage) {
            // A sprite that fails to load also gives 0, and is then drawn as a plain rectangle in
            // the item's colour.
            unsigned texture = item.sprite.empty() ? 0 : textures_.get(item.sprite);
            add_quad(vertices, item.rect, kWholeTexture);
            submit(vertices, item.color, texture ? Fill::kTexture : Fill::kColor, texture);
        } else if (font_) {
            // All of a label's glyphs go into one vertex list, so a label costs a single draw
            // call.
            for (const GlyphQuad& glyph :
                 font_->layout(item.text, item.font_pixels, item.rect, item.alignment))
                add_quad(vertices, glyph.rect, glyph.uv);
            submit(vertices, item.color, Fill::kGlyphs, font_texture_);
        }
    }
}

void UiRenderer::draw_texture(const std::string& path, const PixelRect& rect) {
    unsigned texture = textures_.get(path);
    // Unlike draw(), an image that cannot be loaded leaves nothing on screen, not a white
    // rectangle.
    if (!texture)
        return;
    std::vector<float> vertices;
    add_quad(vertices, rect, kWholeTexture);
    submit(vertices, kWhite, Fill::kTexture, texture);
}

}  // namespace lakerace
