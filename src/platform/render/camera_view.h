// The view the world is drawn from: the object of a running camera lens that leads the view (a
// chase camera), else the active object tagged "MainCamera", else the first active object with
// "Camera" as a word of its name (intro cameras switched on while the chase camera is off).
// Cameras look along their +Z with +Y up; a running CameraLens on the object sets the field of
// view.
#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lakerace {

class SceneManager;

inline constexpr float kCameraFieldOfViewDegrees = 60.0f;

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fov_degrees = kCameraFieldOfViewDegrees;  // vertical
};

inline constexpr float kCameraNear = 0.3f;
inline constexpr float kCameraFar = 1500.0f;

// Nothing when the loaded scenes hold no camera at all.
std::optional<CameraPose> find_camera(const SceneManager& scenes);

// Projection times view for a window of `aspect` (width over height).
glm::mat4 camera_matrix(const CameraPose& pose, float aspect);

}  // namespace lakerace
