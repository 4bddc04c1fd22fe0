// Where each node of a car's model is drawn this frame: the "wheel_*" nodes roll about their
// own X axis by the distance the car has covered and the front pair steer about Y; every other
// node keeps the pose its model gives it. No GL.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace lakerace {

struct Model;

struct WheelPose {
    float roll = 0.0f;   // radians the wheels have turned, forwards positive
    float steer = 0.0f;  // radians of the front wheels, positive to the car's right
};

// Each node's matrix in the model's space, in node order.
std::vector<glm::mat4> pose_nodes(const Model& model, const WheelPose& wheels);

}  // namespace lakerace
