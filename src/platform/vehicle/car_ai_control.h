// The computer driver. Disabled as a scene authors it, it stays still until enabled; when it
// first runs it takes the WaypointCircuit active in its scene at that moment and from then on
// drives round it on a racing line with a speed plan for its car, counting each completed lap.
// It keeps clear of the other cars (follows, passes on the freer side, gives room alongside,
// goes round a stopped car), backs off an obstacle it is stuck against with the wheels turned
// toward the road, turns round the other way when a turn round is held up, asks its CarRescue to
// put it back on the road when it has got nowhere round the circuit for a while, and once it has
// driven its race's laps pulls over to the roadside and slows.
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
    // Chance, every 100 m, of a mistake at the next bend: it brakes late and runs wide onto the
    // grass, locks up under braking, or misses the apex and lifts.
    float mistakeRate = 0.0f;
    int mistakeSeed = 0;  // picks which of its chances turn into mistakes, and which kind
    // The side of the road it may run wide or lock up toward (1 right, -1 left; 0 either): beyond
    // the other lies water. Toward that side a mistake only misses the apex.
    float runWideSide = 0.0f;
    float lineShift = 0.0f;     // m right of its racing line it keeps to, this race
    bool fullThrottle = false;  // a newcomer's drive: the pedal held down, never the brake
    int raceLaps = 0;           // laps after which it has finished; 0: it never finishes
    // The player's car it races, and the mild catch-up it gives up when far ahead of it and
    // finds when far behind (see pace_against_player); none: it drives its own race.
    Handle<SceneObject> player;
    float catchUp = 0.0f;
    // What a lapse is doing now, for tests and the lab.
    enum class Mistake { kNone, kRunningWide, kLockingUp, kMissingApex };
    Mistake mistake() const { return mistake_; }
    // Mistakes made since it took its circuit.
    int mistakes() const { return mistakes_; }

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
    // The side of the bend ahead of `distance`: 1 right, -1 left, 0 none near. A step asks at
    // the same place more than once: the last answer is kept.
    float bend_side(float distance) const;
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
    // Asks for a rescue when it has got nowhere round its circuit for a while.
    void watch_for_headway(double dt);
    // Watches a turn round swing the car, and turns the other way or backs up when it stalls.
    void keep_turning(float heading_error, double dt);
    // The factor on its planned speed against the player, following the player round.
    float pace_against_player();
    // Rolls for a mistake each 100 m it drives, and starts one due at the next braking.
    void roll_for_mistakes(double dt, float speed);
    float next_random();

    Handle<WaypointCircuit> circuit_;
    CircuitRoute route_;
    RacingLine line_;
    RacingLine late_line_;  // the same line braked for later: the speed plan of a pass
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
    glm::vec3 turn_facing_{0.0f};  // the way the car faced when its turn was last watched
    double turn_watched_for_ = 0.0;
    double headway_for_ = 0.0;   // s since the headway was last taken
    float headway_from_ = 0.0f;  // m round the circuit then
    int rescues_seen_ = 0;
    float pull_side_ = 0.0f;  // -1 or 1 once it has finished: the roadside it pulls over to
    bool mistake_due_ = false;
    Mistake mistake_ = Mistake::kNone;
    double mistake_for_ = 0.0;
    int mistakes_ = 0;
    float next_roll_at_ = 0.0f;
    std::uint32_t random_ = 1;
    mutable bool bend_known_ = false;
    mutable std::uint32_t bend_asked_at_ = 0;  // the bits of the distance last asked about
    mutable float bend_answer_ = 0.0f;
};

}  // namespace lakerace
