// Watches one headless championship race from the go sign, frame by frame, and keeps what the
// race lab reports of it: each car's laps and its own finish, passes (who passed whom, the
// player passed by a rival), changes of the lead, car-to-car contact, rescues, cars stuck, and
// each car's top speed and time to 100 km/h.
#pragma once

#include <string>
#include <vector>

namespace lakerace {

class CarAIControl;

constexpr float kHundredKmh = 100.0f / 3.6f;  // m/s
class HeadlessRace;
class SceneObject;

// One car of a race as observed. Times are seconds from the go sign.
struct RacerRecord {
    std::string name;  // "You", or "Car N"
    bool player = false;
    std::vector<double> lap_ends;
    double finished_at = -1.0;  // its own last lap's end; -1 when it never finished
    float travelled = 0.0f;     // metres round the circuit when the observation ended
    int overtakes = 0;          // cars it passed
    int rescues = 0;
    int stuck = 0;             // five-second spells it gained less than 2 m while racing
    float top_speed = 0.0f;    // m/s
    double to_100_kmh = -1.0;  // -1 when it never got there
};

struct RaceRecord {
    int laps = 0;
    bool won = false;    // what the race rules call a win: the player not last of its race
    bool first = false;  // the player finished ahead of every rival
    int lead_changes = 0;
    int player_passed = 0;  // times a rival passed the player
    int contacts = 0;
    double contact_seconds = 0.0;
    // Finishers in the order they finished, then the others furthest first.
    std::vector<RacerRecord> order;
    std::vector<std::string> rescue_lines;  // each rescue's log line, timed from the go sign
};

class RaceObserver {
  public:
    // Starts watching `race`, over `laps` laps, the frame driving starts.
    RaceObserver(HeadlessRace& race, int laps);

    // Takes in the frame just run.
    void observe();
    // Whether every car has finished its laps.
    bool all_finished() const;
    // What the race was, as far as it went.
    RaceRecord record() const;
    // Lifts the cars frozen at their finish far above the circuit, out of the way of the cars
    // still racing once the race itself has stopped.
    void park_frozen_cars();

  private:
    struct Racer {
        RacerRecord record;
        SceneObject* car = nullptr;
        CarAIControl* driver = nullptr;
        double stuck_check_at = 0.0;
        float stuck_check_mark = 0.0f;
        bool parked = false;  // lifted out of the way after its finish: its record is final

        float travelled() const;
        bool frozen() const;
        bool racing() const { return record.finished_at < 0.0 && !frozen(); }
    };
    void add(std::string name, SceneObject* car, CarAIControl* driver);
    void observe_racer(Racer& racer, double since_go);
    void observe_pairs();
    void observe_lead();
    // Whether racer `a` is ahead of racer `b` in the race: finished sooner, or further round.
    bool ahead(const Racer& a, const Racer& b) const;

    HeadlessRace& race_;
    int laps_ = 0;
    double go_at_ = 0.0;
    std::vector<Racer> racers_;
    std::vector<int> ahead_;  // n x n: +1 i ahead of j, -1 behind, 0 not yet known
    std::vector<bool> in_contact_;
    size_t leader_ = 0;
    int lead_frames_ = 0;
    RaceRecord totals_;
};

}  // namespace lakerace
