/*
 * Chooses between drawing the scene straight to the screen and drawing it into a texture that one
 * full-screen triangle then copies over. `begin` makes that choice, sizes the image and binds its
 * framebuffer; the caller draws, and `finish` reads the stored choice to copy, smooth or do
 * nothing more. The GL objects are kept between frames and made again only when the image's size
 * changes.
 */
#include "platform/render/scene_target.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <GLES3/gl3.h>

namespace lakerace {

namespace {

// The highest pixel ratio the scene is drawn at for each quality.
constexpr float kLowSceneRatio = 1.5f;
constexpr float kHighSceneRatio = 2.0f;

// One triangle over the whole screen, its corners from the vertex index alone.
constexpr const char* kVertexShader = R"(#version 300 es
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D scene;
in vec2 uv;
out vec4 colour;
void main() {
    colour = vec4(texture(scene, uv).rgb, 1.0);
}
)";

// Where neighbouring pixels' brightness spans an edge, blends along the edge's direction, found
// from the four diagonal neighbours, over up to 8 pixels; a blend that leaves the neighbourhood's
// brightness range (it crossed another edge) falls back to the nearer two samples. Flat areas
// keep their pixel.
constexpr const char* kSmoothingShader = R"(#version 300 es
precision mediump float;
uniform sampler2D scene;
uniform vec2 texel;
in vec2 uv;
out vec4 colour;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 at = ivec2(uv / texel);
    vec3 centre = texelFetch(scene, at, 0).rgb;
    float m = luma(centre);
    float nw = luma(texelFetch(scene, at + ivec2(-1, 1), 0).rgb);
    float ne = luma(texelFetch(scene, at + ivec2(1, 1), 0).rgb);
    float sw = luma(texelFetch(scene, at + ivec2(-1, -1), 0).rgb);
    float se = luma(texelFetch(scene, at + ivec2(1, -1), 0).rgb);
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    if (highest - lowest < max(0.05, highest * 0.125)) {
        colour = vec4(centre, 1.0);
        return;
    }
    // Across the brightness gradient: along the edge.
    vec2 along = vec2((sw + se) - (nw + ne), (ne + se) - (nw + sw));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * texel;
    vec3 near = 0.5 * (texture(scene, uv - along / 6.0).rgb + texture(scene, uv + along / 6.0).rgb);
    vec3 wide = 0.5 * near +
        0.25 * (texture(scene, uv - along * 0.5).rgb + texture(scene, uv + along * 0.5).rgb);
    float w = luma(wide);
    colour = vec4(w < lowest || w > highest ? near : wide, 1.0);
}
)";

}  // namespace

// The names are searched for anywhere in the string, as drivers add versions and details around
// them. An empty string matches none and counts as a GPU.
bool scene_edges_smoothed(GraphicsQuality quality, std::string_view gl_renderer) {
    constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "SwiftShader"};
    return quality == GraphicsQuality::high &&
           std::none_of(std::begin(kSoftware), std::end(kSoftware), [&](std::string_view name) {
               return gl_renderer.find(name) != std::string_view::npos;
           });
}

// A ratio of 3 gives 1.5 / 3 = 0.5 at Low and 2 / 3 at High.
float scene_render_scale(GraphicsQuality quality, float pixel_ratio) {
    const float cap = quality == GraphicsQuality::low ? kLowSceneRatio : kHighSceneRatio;
    // Written as a negated comparison so that a NaN ratio also ends at full size, as zero and
    // negative ones do.
    if (!(pixel_ratio > cap))
        return 1.0f;
    return cap / pixel_ratio;
}

SceneTarget::SceneTarget()
    : program_(kVertexShader, kFragmentShader), smoothing_(kVertexShader, kSmoothingShader) {
    // glGetString can return null, which a std::string must not be built from.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    gl_renderer_ = renderer ? renderer : "";
}

SceneTarget::~SceneTarget() {
    release();
}

void SceneTarget::release() {
    if (framebuffer_ != 0)
        glDeleteFramebuffers(1, &framebuffer_);
    if (color_ != 0)
        glDeleteTextures(1, &color_);
    if (depth_ != 0)
        glDeleteRenderbuffers(1, &depth_);
    if (vertex_array_ != 0)
        glDeleteVertexArrays(1, &vertex_array_);
    // Zeroed names and sizes make a second release harmless and keep the next `allocate` from
    // taking its early return.
    framebuffer_ = color_ = depth_ = vertex_array_ = 0;
    allocated_width_ = allocated_height_ = 0;
}

void SceneTarget::allocate(int width, int height) {
    // Usual case: same size as the last frame, so nothing is made. The sizes start at 0 and
    // `begin` asks for at least 1 x 1, so the first call gets past this.
    if (width == allocated_width_ && height == allocated_height_)
        return;
    release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // Storage made this way cannot be resized, which is why a new size goes through `release` and
    // new objects.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    // Linear filtering does the stretching of a small image, and lets the smoothing shader sample
    // between pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With the default repeat, samples at the border would blend in the opposite side of the
    // screen.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Holds no attributes, since the vertex shader needs only gl_VertexID; binding it keeps other
    // code's arrays out of the draw.
    glGenVertexArrays(1, &vertex_array_);
    allocated_width_ = width;
    allocated_height_ = height;
}

// Sets no viewport and clears nothing: the caller does both, using width() and height(), which may
// differ from the screen's size.
void SceneTarget::begin(int screen_width, int screen_height, float scale, bool smooth_edges) {
    screen_width_ = screen_width;
    screen_height_ = screen_height;
    width_ = screen_width;
    height_ = screen_height;
    // Only an unscaled image is smoothed, so `finish` runs either the smoothing or the plain copy,
    // never both.
    smooth_ = smooth_edges && !(scale < 1.0f) && smoothing_.valid();
    // If the program a case needs did not build, the scene goes directly to the screen at full
    // size.
    offscreen_ = (scale < 1.0f && program_.valid()) || smooth_;
    if (offscreen_) {
        scale = std::min(scale, 1.0f);
        // A side of 1080 at scale 0.5 becomes 540. The floor of 1 keeps a very small or empty
        // screen from asking for storage of size zero.
        width_ = std::max(1, static_cast<int>(std::lround(screen_width * scale)));
        height_ = std::max(1, static_cast<int>(std::lround(screen_height * scale)));
        allocate(width_, height_);
        // Bound here even though `allocate` binds a new framebuffer, because it returns early when
        // the size is unchanged.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        // A framebuffer the driver cannot draw into: the scene goes straight on the screen.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            offscreen_ = false;
            width_ = screen_width;
            height_ = screen_height;
        }
    }
    if (!offscreen_)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves depth testing and blending off when it has copied an image, so later drawing must set the
// state it needs.
void SceneTarget::finish() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!offscreen_)
        return;
    // The scene was drawn with the image's viewport; the copy has to cover the whole screen.
    glViewport(0, 0, screen_width_, screen_height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const GlProgram& program = smooth_ ? smoothing_ : program_;
    glUseProgram(program.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // A sampler object left on unit 0 would override the texture's own filter and wrap settings.
    glBindSampler(0, 0);
    glUniform1i(program.uniform("scene"), 0);
    // The shader divides uv by this to find its pixel and multiplies by it to turn pixel steps
    // back into uv.
    if (smooth_)
        glUniform2f(program.uniform("texel"), 1.0f / static_cast<float>(width_),
                    1.0f / static_cast<float>(height_));
    glBindVertexArray(vertex_array_);
    // Ids 0, 1 and 2 give the clip corners (-1, -1), (3, -1) and (-1, 3), a triangle that contains
    // the whole screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace lakerace
