/*
 * Cuts the screen rectangle in two by the sign of each pixel ray's vertical climb. `ray_climb`
 * turns the matrix into a linear function of screen position, and `split_at_horizon` walks the
 * four corners with it, adding a shared point wherever an edge changes sign.
 */
#include "platform/render/sky_horizon.h"

#include <array>

namespace lakerace {

namespace {

// How much a pixel's ray climbs: linear over the screen for a perspective view.
struct RayClimb {
    float at_centre, per_x, per_y;
    float operator()(const glm::vec2& p) const { return at_centre + per_x * p.x + per_y * p.y; }
};

// Being linear, the climb is settled by three samples: the centre and one unit along each axis.
RayClimb ray_climb(const glm::mat4& view_projection) {
    glm::mat4 inverse = glm::inverse(view_projection);
    auto climb = [&](float x, float y) {
        glm::vec4 far = inverse * glm::vec4(x, y, 1.0f, 1.0f);
        glm::vec4 near = inverse * glm::vec4(x, y, -1.0f, 1.0f);
        // World height at the far plane minus that at the near plane; each point needs its divide
        // by w first.
        return far.y / far.w - near.y / near.w;
    };
    float centre = climb(0.0f, 0.0f);
    return {centre, climb(1.0f, 0.0f) - centre, climb(0.0f, 1.0f) - centre};
}

}  // namespace

SkyHalves split_at_horizon(const glm::mat4& view_projection) {
    const RayClimb climb = ray_climb(view_projection);
    const std::array<glm::vec2, 4> screen = {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f),
                                             glm::vec2(1.0f, 1.0f), glm::vec2(-1.0f, 1.0f)};
    SkyHalves halves;
    for (size_t i = 0; i < screen.size(); ++i) {
        const glm::vec2& from = screen[i];
        const glm::vec2& to = screen[(i + 1) % screen.size()];
        float a = climb(from);
        float b = climb(to);
        (a >= 0.0f ? halves.above : halves.below).push_back(from);
        if ((a >= 0.0f) != (b >= 0.0f)) {
            // With a = 3 and b = -1 the crossing lies 3 / 4 of the way along. The signs differ, so
            // a - b is never zero.
            glm::vec2 crossing = from + (to - from) * (a / (a - b));
            halves.above.push_back(crossing);
            halves.below.push_back(crossing);
        }
    }
    if (halves.above.size() < 3)
        halves.above.clear();
    if (halves.below.size() < 3)
        halves.below.clear();
    return halves;
}

}  // namespace lakerace
