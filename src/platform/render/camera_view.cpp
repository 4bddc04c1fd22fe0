/*
 * Chooses the object the world is filmed from and turns its pose into a projection-times-view
 * matrix. One walk over the scenes' objects gathers two candidates, a leading lens and a name
 * match; the tag is looked up only when no lens leads. Position, rotation and field of view are
 * read afresh on each call, so nothing is kept between frames.
 */
#include "platform/render/camera_view.h"

#include <algorithm>
#include <sstream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_manager.h"
#include "platform/render/camera_lens.h"

namespace lakerace {

namespace {

constexpr char kMainCameraTag[] = "MainCamera";
constexpr char kCameraWord[] = "Camera";

// Compares whole words split at whitespace, case included: "Intro Camera 2" matches, "MainCamera"
// does not.
bool has_camera_word(const std::string& name) {
    std::istringstream words(name);
    for (std::string word; words >> word;)
        if (word == kCameraWord)
            return true;
    return false;
}

float field_of_view_of(const SceneObject& object) {
    for (const CameraLens* lens : object.get_components<CameraLens>()) {
        if (lens->is_running())
            return lens->field_of_view();
    }
    return kCameraFieldOfViewDegrees;
}

bool leads_view(const SceneObject& object) {
    for (const CameraLens* lens : object.get_components<CameraLens>()) {
        if (lens->leads_view() && lens->is_running())
            return true;
    }
    return false;
}

CameraPose pose_of(const SceneObject& object) {
    return {object.world_position(), object.world_rotation(), field_of_view_of(object)};
}

}  // namespace

std::optional<CameraPose> find_camera(const SceneManager& scenes) {
    const SceneObject* driving = nullptr;
    const SceneObject* named = nullptr;
    // A return here ends one object's visit, not the walk, so the null checks are what keep the
    // first match of each kind.
    scenes.for_each_object([&](SceneObject& object) {
        if (!object.active_in_hierarchy())
            return;
        if (!driving && leads_view(object))
            driving = &object;
        if (!named && has_camera_word(object.name()))
            named = &object;
    });
    if (driving)
        return pose_of(*driving);
    if (const SceneObject* tagged = scenes.find_with_tag(kMainCameraTag))
        return pose_of(*tagged);
    if (named)
        return pose_of(*named);
    return std::nullopt;
}

glm::mat4 camera_matrix(const CameraPose& pose, float aspect) {
    glm::vec3 ahead = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 up = pose.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // lookAt wants a point to look at, not a direction, hence position plus ahead.
    glm::mat4 view = glm::lookAt(pose.position, pose.position + ahead, up);
    // The clamp keeps the half angle's tangent positive and finite, and a zero aspect, which would
    // be divided by, becomes 1.
    glm::mat4 projection =
        glm::perspective(glm::radians(std::clamp(pose.fov_degrees, 1.0f, 170.0f)),
                         aspect > 0.0f ? aspect : 1.0f, kCameraNear, kCameraFar);
    return projection * view;
}

}  // namespace lakerace
