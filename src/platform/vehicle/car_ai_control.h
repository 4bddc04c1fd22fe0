// The computer driver. Disabled as a scene authors it, it stays still until enabled; when it
// first runs it takes the WaypointCircuit active in its scene at that moment and from then on
// drives round it on a racing line with a speed plan for its car, counting each completed lap.
// It keeps clear of the other cars (follows, passes on the freer side, gives room alongside,
// goes round a stopped car), backs off an obstacle it is stuck against with the wheels turned
// toward the road, and once it has driven its race's laps pulls over to the roadside and slows.
// With no active circuit it holds the car still and says so once in the log.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/vehicle/car_driver.h"
#include "platform/vehicle/circuit_progress.h"
#include "platform/vehicle/circuit_route.h"
#include "platform/vehicle/racing_line.h"
#include "platform/vehicle/traffic.h"
#include "platform/vehicle/waypoint_circuit.h"

namespace lakerace {

class CarAIControl final : public CarDriver {
  public:
    float paceFactor = 1.0f;     // share of the car's top speed and cornering it drives at
    float lookAhead = 6.0f;      // m ahead on the line it steers toward at a standstill
    float cornerCaution = 0.5f;  // share of the tyres' grip it keeps in hand through bends
    float mistakeRate = 0.0f;    // chance, every 100 m, of a lapse: it lifts for a moment
    int mistakeSeed = 0;         // picks which of its chances turn into lapses
    int raceLaps = 0;            // laps after which it has finished; 0: it never finishes
    // The player's car it races, and how it paces itself against it (see PlayerPacing); none:
    // it drives its own race.
    Handle<SceneObject> player;
    float catchUp = 0.0f;
    float playerReaction = 0.0f;

    // Laps completed since it took its circuit.
    int lap_count() const { return lap_count_; }
    void set_lap_count(int laps) { lap_count_ = laps; }
    // The circuit it took when it first ran; empty before that, or when there was none.
    const Handle<WaypointCircuit>& circuit() const { return circuit_; }
    const CircuitRoute& route() const { return route_; }
    const CircuitProgress& progress() const { return progress_; }
    const RacingLine& line() const { return line_; }

    void drive(CarController& car, double dt) override;

  protected:
    void on_start() override;

  private:
    // Where across the road to drive and how fast at most, given the cars around it.
    struct Aim {
        float offset = 0.0f;
        float speed = 0.0f;
    };
    Aim aim_through_traffic(float speed) const;
    // The steering input toward the point `ahead` m on along its line (moved aside as it is
    // for traffic), and the angle (degrees, positive to the right) the car must turn to face
    // it.
    float steer_toward(const CarController& car, float ahead, float* heading_error = nullptr) const;
    // Moves the car's way aside from its line toward `wanted` m, at a steady rate.
    void ease_aside(float wanted, double dt);
    // Which way to turn round (1 right, -1 left) when facing `heading_error` degrees from its
    // way.
    float turning_side(float heading_error) const;
    // The factor on its planned speed against the player, following the player round.
    float pace_against_player();
    // Rolls for a lapse each 100 m it drives.
    void roll_for_mistakes(double dt);

    Handle<WaypointCircuit> circuit_;
    CircuitRoute route_;
    RacingLine line_;
    CircuitProgress progress_;
    CircuitProgress player_progress_;
    bool following_player_ = false;
    float pace_now_ = 1.0f;  // the factor on its planned speed this step
    std::vector<Handle<CarController>> others_;
    int lap_count_ = 0;
    float aside_ = 0.0f;  // m right of its racing line it is steering for
    double stuck_for_ = 0.0;
    double reversing_for_ = 0.0;
    float reverse_steer_ = 0.0f;
    float turn_side_ = 0.0f;  // -1 or 1 while it turns round
    bool turning_by_room_ = false;
    float pull_side_ = 0.0f;  // -1 or 1 once it has finished: the roadside it pulls over to
    double lapse_for_ = 0.0;
    float next_roll_at_ = 0.0f;
    std::uint32_t random_ = 1;
};

}  // namespace lakerace
