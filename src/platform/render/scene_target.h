// Where the 3D scene is drawn: straight onto the screen, or, at a render scale below 1, into a
// smaller offscreen image that is then stretched over the screen with linear filtering, so the
// scene costs fewer pixels while the text and HUD drawn after it stay at the screen's full
// resolution. Needs a current GL context.
#pragma once

#include "platform/core/settings.h"
#include "platform/render/gl_program.h"

namespace lakerace {

// The share of the screen's pixels per side the scene is drawn at: the screen's pixel ratio
// capped at 1.5 at Low quality and 2 at High, so a DPR-3 phone draws its scene at DPR 1.5 at Low
// while a DPR-1 or DPR-1.5 screen draws it at full size.
float scene_render_scale(GraphicsQuality quality, float pixel_ratio);

class SceneTarget {
  public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the scene's target current for a `screen_width` x `screen_height` screen at
    // `scale`; draw the scene at width() x height() after this.
    void begin(int screen_width, int screen_height, float scale);
    // Puts what was drawn on the screen (the screen's framebuffer is current afterwards).
    void finish();
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void allocate(int width, int height);
    void release();

    GlProgram program_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0, vertex_array_ = 0;
    int allocated_width_ = 0, allocated_height_ = 0;
    int screen_width_ = 0, screen_height_ = 0;
    int width_ = 0, height_ = 0;
    bool offscreen_ = false;
};

}  // namespace lakerace
