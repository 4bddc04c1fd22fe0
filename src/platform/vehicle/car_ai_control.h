// The computer driver. Disabled as a scene authors it, it stays still until enabled; when it
// first runs it takes the WaypointCircuit active in its scene at that moment and from then on
// drives round it: steering toward a point ahead on the loop, braking in time for bends, backing
// off an obstacle it is stuck against, and counting each completed lap. With no active circuit
// it holds the car still and says so once in the log.
#pragma once

#include "platform/core/handle.h"
#include "platform/vehicle/car_driver.h"
#include "platform/vehicle/circuit_progress.h"
#include "platform/vehicle/circuit_route.h"
#include "platform/vehicle/waypoint_circuit.h"

namespace lakerace {

class CarAIControl final : public CarDriver {
  public:
    float paceFactor = 1.0f;     // share of the car's top speed and cornering it drives at
    float lookAhead = 6.0f;      // m ahead on the loop it steers toward at a standstill
    float cornerCaution = 0.5f;  // share of the tyres' grip it keeps in hand through bends

    // Laps completed since it took its circuit.
    int lap_count() const { return lap_count_; }
    void set_lap_count(int laps) { lap_count_ = laps; }
    // The circuit it took when it first ran; empty before that, or when there was none.
    const Handle<WaypointCircuit>& circuit() const { return circuit_; }
    const CircuitRoute& route() const { return route_; }
    const CircuitProgress& progress() const { return progress_; }

    void drive(CarController& car, double dt) override;

  protected:
    void on_start() override;

  private:
    // The speed it should be doing now to take every bend ahead within its grip.
    float safe_speed(const CarController& car, float speed) const;
    float steer_toward(const CarController& car, glm::vec3 target) const;

    Handle<WaypointCircuit> circuit_;
    CircuitRoute route_;
    CircuitProgress progress_;
    int lap_count_ = 0;
    double stuck_for_ = 0.0;
    double reversing_for_ = 0.0;
};

}  // namespace lakerace
