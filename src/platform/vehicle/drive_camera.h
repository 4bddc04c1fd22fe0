// The driving camera: rides behind and above its target car and looks at a point a little
// ahead of it. It keeps pace with the car exactly but swings round after the car's heading, and
// follows its height, with easing that is the same at any frame rate, so turns and bumps do not
// jerk the view; it never trails the heading or height so far that the car slips out of view.
// Its field of view widens a little with the car's speed, and past `shakeFrom` it trembles by up
// to `shake` metres, as if the road's seams came up through the car. Once the race has held the car
// still for a while (a finished race) it may slowly circle it, and eases back behind when it moves
// off. It keeps only its own transform, with its +Z pointing where it looks, and its field of view;
// the renderer reads both.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/camera_lens.h"

namespace lakerace {

class SceneObject;

class DriveCamera final : public CameraLens {
  public:
    Handle<SceneObject> target;
    float distance = 6.0f;       // m behind the car
    float height = 2.5f;         // m above it
    float lookHeight = 1.0f;     // m above the car's origin it looks at
    float lookAhead = 3.0f;      // m ahead of the car it looks at
    float smoothing = 4.0f;      // how quickly it swings round and settles, per second
    float maxSwingLag = 45.0f;   // degrees it may trail the car's heading at most
    float maxRideLag = 1.5f;     // m it may trail the car's height at most
    float fieldOfView = 60.0f;   // degrees, vertical, standing still
    float speedWidening = 0.3f;  // degrees more per m/s of the car's speed
    float maxWidening = 12.0f;   // degrees at most
    float shakeFrom = 25.0f;     // m/s of the car above which the view trembles
    float shake = 0.0f;          // m it trembles at most, reached 15 m/s past shakeFrom
    float restSwing = 0.0f;      // degrees a second it circles a car held still; 0: it stays behind
    float restDelay = 2.5f;      // seconds the car is held still before it starts circling

    // The vertical field of view this frame, in degrees.
    float field_of_view() const override;
    bool leads_view() const override { return true; }

  protected:
    void on_activate() override;
    void on_update() override;

  private:
    // Eases `share` (0 to 1) of the way to the car's heading and height, then takes its place.
    void follow(float share);

    float heading_ = 0.0f;  // radians about +Y, of the direction it looks along
    float ride_ = 0.0f;     // the car height it follows
    glm::vec3 last_car_{0.0f};
    float speed_ = 0.0f;    // m/s of the car over the ground, eased
    float resting_ = 0.0f;  // seconds the car has stood still
    float circled_ = 0.0f;  // radians it has circled the resting car, eased back once it moves
};

}  // namespace lakerace
