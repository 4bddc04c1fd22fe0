// Where the 3D scene is drawn: straight onto the screen, or into an offscreen image that is then
// put on the screen. At a render scale below 1 the image is smaller and stretched over the screen
// with linear filtering, so the scene costs fewer pixels while the text and HUD drawn after it
// stay at the screen's full resolution. An image the screen's own size may have its edges
// smoothed on the way: a pass finds the stair-steps along contrasting edges and blends along
// them (a stretched image is softened by its stretch already). Needs a current GL context.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/settings.h"
#include "platform/render/gl_program.h"

namespace lakerace {

// The share of the screen's pixels per side the scene is drawn at: the screen's pixel ratio
// capped at 1.5 at Low quality and 2 at High, so a DPR-3 phone draws its scene at DPR 1.5 at Low
// while a DPR-1 or DPR-1.5 screen draws it at full size.
float scene_render_scale(GraphicsQuality quality, float pixel_ratio);
// Whether the scene's edges are smoothed at `quality` on the GL whose GL_RENDERER is
// `gl_renderer`: at High on a GPU. A software rasteriser (Mesa's llvmpipe or softpipe,
// SwiftShader) would spend about as long on the pass as on the scene itself, so it goes without.
bool scene_edges_smoothed(GraphicsQuality quality, std::string_view gl_renderer);

class SceneTarget {
  public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the scene's target current for a `screen_width` x `screen_height` screen at
    // `scale`, its edges smoothed when asked and the scale is 1; draw the scene at width() x
    // height() after this.
    void begin(int screen_width, int screen_height, float scale, bool smooth_edges = false);
    // Puts what was drawn on the screen (the screen's framebuffer is current afterwards).
    void finish();
    // The GL's GL_RENDERER, read when the target was made.
    const std::string& gl_renderer() const { return gl_renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void allocate(int width, int height);
    void release();

    GlProgram program_;
    GlProgram smoothing_;
    std::string gl_renderer_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0, vertex_array_ = 0;
    int allocated_width_ = 0, allocated_height_ = 0;
    int screen_width_ = 0, screen_height_ = 0;
    int width_ = 0, height_ = 0;
    bool offscreen_ = false;
    bool smooth_ = false;
};

}  // namespace lakerace
