// The screen split at the horizon: the part where the eye looks up into the sky and the part
// where it looks down, each a convex polygon in normalised device coordinates, so each can be
// drawn by a shader that does only its own half's work.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace lakerace {

struct SkyHalves {
    std::vector<glm::vec2> above;  // corners in order, none when no pixel looks up
    std::vector<glm::vec2> below;  // the same for the pixels that look down
};

// Splits the screen [-1, 1]^2 along the horizon of `view_projection` (the line where a pixel's
// ray is level). The two halves share the corners of their common edge exactly.
SkyHalves split_at_horizon(const glm::mat4& view_projection);

}  // namespace lakerace
