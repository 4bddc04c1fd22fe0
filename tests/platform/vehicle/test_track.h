// Small driving scenes built in code, for the vehicle tests and the physics benchmark: flat
// ground, an oval circuit and cars.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/waypoint_circuit.h"

namespace lakerace::testing {

// The rotation about +Y that points an object's +Z along `direction`.
inline glm::quat heading_toward(glm::vec3 direction) {
    return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A flat square of ground, a triangle mesh `half` metres each way from the origin, at y = 0.
inline SceneObject& add_ground(Scene& scene, float half = 1000.0f) {
    SceneObject& ground = scene.create_object("Ground");
    auto& mesh = ground.add_component<MeshCollider>();
    mesh.vertices = {-half, 0, -half, half, 0, -half, half, 0, half, -half, 0, half};
    mesh.triangles = {0, 2, 1, 0, 3, 2};
    return ground;
}

// An oval: two straights of `straight` m along X joined by half circles of `radius`, centred on
// `centre`. Waypoint 0, the start, is the middle of the straight at -Z, driven toward +X.
struct Oval {
    float straight = 40.0f;
    float radius = 20.0f;
    glm::vec3 centre{0.0f};
    int waypoints = 32;
    float road_width = 10.0f;

    float length() const { return 2.0f * straight + 2.0f * glm::pi<float>() * radius; }

    glm::vec3 point_at(float distance) const {
        float s = std::fmod(distance, length());
        if (s < 0.0f)
            s += length();
        float half = straight * 0.5f;
        float arc = glm::pi<float>() * radius;
        glm::vec3 p;
        if (s < half) {
            p = {s, 0.0f, -radius};
        } else if (s < half + arc) {
            float a = (s - half) / radius;
            p = {half + radius * std::sin(a), 0.0f, -radius * std::cos(a)};
        } else if (s < half + arc + straight) {
            p = {half - (s - half - arc), 0.0f, radius};
        } else if (s < half + 2.0f * arc + straight) {
            float a = (s - half - arc - straight) / radius;
            p = {-half - radius * std::sin(a), 0.0f, radius * std::cos(a)};
        } else {
            p = {-half + (s - 2.0f * arc - straight - half), 0.0f, -radius};
        }
        return centre + p;
    }
    glm::vec3 direction_at(float distance) const {
        return glm::normalize(point_at(distance + 0.5f) - point_at(distance - 0.5f));
    }
};

// A WaypointCircuit object with the oval's waypoints as children and its road width.
inline SceneObject& add_circuit(Scene& scene, const std::string& name, const Oval& oval) {
    SceneObject& circuit = scene.create_object(name);
    circuit.add_component<WaypointCircuit>().roadWidth = oval.road_width;
    for (int i = 0; i < oval.waypoints; ++i) {
        SceneObject& waypoint = circuit.add_child("Waypoint" + std::to_string(i));
        waypoint.local().position = oval.point_at(oval.length() * i / oval.waypoints);
    }
    return circuit;
}

// A car resting on its wheels at ground level: a RigidBody and a CarController on the car
// object, its chassis box on a child object "Chassis".
inline SceneObject& add_car(Scene& scene, const std::string& name, glm::vec3 position,
                            glm::vec3 facing = {0.0f, 0.0f, 1.0f}) {
    SceneObject& car = scene.create_object(name);
    car.local().position = position + glm::vec3(0.0f, 0.65f, 0.0f);
    car.local().rotation = heading_toward(facing);
    car.add_component<RigidBody>();
    car.add_component<CarController>();
    SceneObject& chassis = car.add_child("Chassis");
    auto& box = chassis.add_component<BoxCollider>();
    box.size = {1.8f, 0.5f, 4.2f};
    box.center = {0.0f, 0.35f, 0.0f};
    return car;
}

}  // namespace lakerace::testing
