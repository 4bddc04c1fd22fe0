// Posing a car's model: the wheels roll about their axle and only the front pair steers, while
// the other nodes keep their model's pose.
#include "platform/render/mesh_pose.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "platform/render/model.h"

namespace lakerace::testing {
namespace {

Model car() {
    Model model;
    model.nodes.push_back({.name = "car", .translation = {0, 0.5f, 0}});
    model.nodes.push_back({.name = "wheel_fl", .parent = 0, .translation = {0.8f, 0, 1.2f}});
    model.nodes.push_back({.name = "wheel_rl", .parent = 0, .translation = {0.8f, 0, -1.2f}});
    return model;
}

// Where a point one unit ahead of a node's origin ends up.
glm::vec3 ahead_of(const glm::mat4& node) {
    return glm::vec3(node * glm::vec4(0, 0, 1, 1) - node * glm::vec4(0, 0, 0, 1));
}
glm::vec3 above(const glm::mat4& node) {
    return glm::vec3(node * glm::vec4(0, 1, 0, 1) - node * glm::vec4(0, 0, 0, 1));
}

TEST(MeshPoseTest, AtRestEveryNodeKeepsItsModelsPose) {
    Model model = car();
    std::vector<glm::mat4> nodes = pose_nodes(model, {});
    ASSERT_EQ(nodes.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nodes[i], model.node_matrix(i)) << model.nodes[i].name;
}

TEST(MeshPoseTest, FrontWheelsSteerToTheRightAndEveryWheelRollsForwards) {
    Model model = car();
    std::vector<glm::mat4> nodes =
        pose_nodes(model, {.roll = glm::half_pi<float>(), .steer = glm::radians(20.0f)});
    // Rolling a quarter turn forwards brings the top of the wheel to its front.
    for (int wheel : {1, 2}) {
        glm::vec3 top = above(nodes[wheel]);
        EXPECT_GT(top.z, 0.9f) << model.nodes[wheel].name;
    }
    // Steered right: +X is the car's left, so a right turn leans the front wheel's heading to -X.
    std::vector<glm::mat4> steered = pose_nodes(model, {.steer = glm::radians(20.0f)});
    EXPECT_LT(ahead_of(steered[1]).x, -0.3f);
    EXPECT_NEAR(ahead_of(steered[2]).x, 0.0f, 1e-5f) << "rear wheels do not steer";
    EXPECT_EQ(steered[0], model.node_matrix(0)) << "the body is not turned";
    // The hub stays where the model puts it.
    glm::vec3 hub = glm::vec3(nodes[1] * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(glm::distance(hub, glm::vec3(0.8f, 0.5f, 1.2f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace lakerace::testing
