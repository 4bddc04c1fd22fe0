#include "platform/render/mesh_pose.h"

#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/model.h"

namespace lakerace {

std::vector<glm::mat4> pose_nodes(const Model& model, const WheelPose& wheels) {
    std::vector<glm::mat4> matrices(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        glm::mat4 local = node.local_matrix();
        std::string_view name = node.name;
        if (name.starts_with("wheel_")) {
            // +Z is the car's forward and +Y its up, so its right is -X: a right turn is a
            // negative turn about Y.
            if (name == "wheel_fl" || name == "wheel_fr")
                local = glm::rotate(local, -wheels.steer, glm::vec3(0, 1, 0));
            local = glm::rotate(local, wheels.roll, glm::vec3(1, 0, 0));
        }
        matrices[i] = node.parent >= 0 ? matrices[node.parent] * local : local;
    }
    return matrices;
}

}  // namespace lakerace
