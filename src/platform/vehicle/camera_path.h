// A camera that flies along a path while its object is active: a list of points, each a
// position and the spot it looks at, passed through in order over `duration` seconds of game
// time on a smooth curve, easing out of the first and into the last, where it then stays. The
// points are in the world, or, with `relativeTo` set, in that object's frame (its place and
// heading when the camera is switched on), so a path can end behind a car wherever it stands.
// Its object's +Z points where it looks; the renderer reads the transform and `fieldOfView`.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/camera_lens.h"

namespace lakerace {

class CameraPath final : public CameraLens {
  public:
    // Each point: position x, y, z then the look-at target x, y, z, in metres.
    std::vector<std::array<float, 6>> points;
    Handle<SceneObject> relativeTo;
    float duration = 5.0f;      // seconds from the first point to the last
    float fieldOfView = 60.0f;  // vertical, degrees
    float field_of_view() const override { return fieldOfView; }

    struct Pose {
        glm::vec3 position{0.0f};
        glm::vec3 target{0.0f, 0.0f, 1.0f};
    };
    // Where the camera is and looks `seconds` after it set off, in the points' frame; nothing
    // without points.
    std::optional<Pose> pose_at(double seconds) const;

  protected:
    void on_activate() override;
    void on_update() override;

  private:
    void place();

    double elapsed_ = 0.0;   // game seconds since the object was last activated
    glm::mat4 frame_{1.0f};  // from the points' frame to the world, taken on activation
};

}  // namespace lakerace
