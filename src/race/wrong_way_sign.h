// Warns a player driving the wrong way: once the car has gone against the circuit's direction
// for `seconds` of game time the sign shows, and it goes as soon as the car moves (or faces)
// along the circuit again.
#pragma once

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/vehicle/circuit_route.h"
#include "platform/vehicle/waypoint_circuit.h"

namespace lakerace {

class WrongWaySign : public Component {
  public:
    // Slower than this (m/s) the car is not going anywhere, either way.
    static constexpr float kMovingSpeed = 2.0f;

    Handle<SceneObject> car;
    Handle<WaypointCircuit> circuit;
    Handle<SceneObject> sign;
    float seconds = 2.0f;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    CircuitRoute route_;
    float along_ = 0.0f;  // where on the loop the car was last
    double against_ = 0.0;
    ConfigCheck config_{*this};
};

}  // namespace lakerace
