/*
 * Turns successive frames of a race into a RaceRecord of laps, overtakes, contacts and lead
 * changes. The constructor enrols the cars, the player first, and sizes the pair tables to match.
 * After that observe() is to be called once per stepped frame: it updates the cars' own records,
 * then compares them in pairs, then follows the lead, with distance travelled as the common
 * measure. park_frozen_cars() takes finished cars out of the comparison, and record() gives the
 * standings so far.
 */
#include "app/race_observer.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "app/headless_race.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_contact.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_rescue.h"
#include "race/game_manager.h"

namespace lakerace {

namespace {

// A racing car that gains less than this distance in this long is stuck.
constexpr float kStuckMetres = 2.0f;
constexpr double kStuckSeconds = 5.0;
// One car passes another when it gets this far ahead of it along the lap.
constexpr float kPassMetres = 1.0f;
// The frame from the go on which the lead is first taken.
constexpr int kLeadFromFrame = 3;

}  // namespace

float RaceObserver::Racer::travelled() const {
    return driver->progress().travelled();
}

bool RaceObserver::Racer::frozen() const {
    const RigidBody* body = car->get_component<RigidBody>();
    return body && body->is_kinematic();
}

RaceObserver::RaceObserver(HeadlessRace& race, int laps)
    : race_(race), laps_(laps), go_at_(race.now()) {
    GameManager& manager = race.race();
    add("You", manager.GetplayerCar.get(), race.autopilot());
    const std::array<const Handle<SceneObject>*, 3> rivals = {
        &manager.Lap1Car1Race, &manager.Lap1Car2Race, &manager.Lap1Car3Race};
    for (size_t i = 0; i < rivals.size(); ++i) {
        SceneObject* rival = rivals[i]->get();
        if (rival && rival->active_in_hierarchy())
            add(fmt::format("Car {}", i + 1), rival, rival->get_component<CarAIControl>());
    }
    racers_.front().record.player = true;
    const size_t n = racers_.size();
    // Both tables are n by n, indexed i * n + j, and only cells with i < j are used. A 0 in ahead_
    // means that neither car has yet been clearly in front.
    ahead_.assign(n * n, 0);
    in_contact_.assign(n * n, false);
    totals_.laps = laps;
}

void RaceObserver::add(std::string name, SceneObject* car, CarAIControl* driver) {
    Racer racer;
    racer.record.name = std::move(name);
    racer.car = car;
    racer.driver = driver;
    racer.stuck_check_at = race_.now();
    racer.stuck_check_mark = driver->progress().travelled();
    racers_.push_back(std::move(racer));
}

void RaceObserver::observe() {
    const double since_go = race_.now() - go_at_;
    for (std::string& line : race_.take_log_lines(" rescued "))
        totals_.rescue_lines.push_back(fmt::format("  {:6.1f} s  {}", since_go, line));
    for (Racer& racer : racers_) {
        if (!racer.parked)
            observe_racer(racer, since_go);
    }
    observe_pairs();
    observe_lead();
}

void RaceObserver::observe_racer(Racer& racer, double since_go) {
    RacerRecord& record = racer.record;
    // Laps are stamped with the same frame time if the count jumps by more than one; laps beyond
    // the race distance are ignored.
    while (static_cast<int>(record.lap_ends.size()) < racer.driver->lap_count() &&
           static_cast<int>(record.lap_ends.size()) < laps_)
        record.lap_ends.push_back(since_go);
    if (record.finished_at < 0.0 && static_cast<int>(record.lap_ends.size()) >= laps_)
        record.finished_at = record.lap_ends.back();
    // The win freezes the player's car before its autopilot sees the line.
    if (record.player && record.finished_at < 0.0 && race_.won()) {
        record.finished_at = since_go;
        // Missing laps are filled with the winning time: in a three-lap race, ends of 60 and 121
        // with a win at 180 become 60, 121 and 180.
        record.lap_ends.resize(static_cast<size_t>(laps_), since_go);
    }
    const float speed = racer.car->get_component<CarController>()->speed();
    record.top_speed = std::max(record.top_speed, speed);
    if (record.to_100_kmh < 0.0 && speed >= kHundredKmh)
        record.to_100_kmh = since_go;
    const CarRescue* rescue = racer.car->get_component<CarRescue>();
    record.rescues = rescue ? rescue->rescues() : 0;
    record.travelled = racer.travelled();
    const double now = race_.now();
    if (!racer.racing()) {
        // Restarts the window, so time spent not racing is not counted as being stuck.
        racer.stuck_check_at = now;
        return;
    }
    // Windows follow one another without overlap: a car that stands still for 12 s from a window's
    // start is counted twice.
    if (now - racer.stuck_check_at >= kStuckSeconds) {
        if (racer.travelled() - racer.stuck_check_mark < kStuckMetres)
            ++record.stuck;
        racer.stuck_check_at = now;
        racer.stuck_check_mark = racer.travelled();
    }
}

void RaceObserver::observe_pairs() {
    const size_t n = racers_.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (racers_[i].parked || racers_[j].parked)
                continue;
            const bool touch = cars_touch(*racers_[i].car, *racers_[j].car);
            // Counts the start of a touch, not each frame of it. The seconds are summed per pair,
            // so three cars all touching one another add three frames' worth at once.
            if (touch && !in_contact_[i * n + j])
                ++totals_.contacts;
            if (touch)
                totals_.contact_seconds += HeadlessRace::kFrameSeconds;
            in_contact_[i * n + j] = touch;

            const float lead = racers_[i].travelled() - racers_[j].travelled();
            // Within a metre either way the old order stands. A lead going 3, 0.5, -0.4, -1.2
            // gives one overtake, at -1.2; cars hovering side by side give none.
            const int now_ahead = lead > kPassMetres ? 1 : lead < -kPassMetres ? -1 : 0;
            if (now_ahead == 0)
                continue;
            int& before = ahead_[i * n + j];
            if (before != 0 && before != now_ahead && racers_[i].racing() && racers_[j].racing()) {
                Racer& passer = now_ahead > 0 ? racers_[i] : racers_[j];
                const Racer& passed = now_ahead > 0 ? racers_[j] : racers_[i];
                ++passer.record.overtakes;
                if (passed.record.player)
                    ++totals_.player_passed;
            }
            // Updated even when the pass did not count, so a change made while one car was not
            // racing is not credited later.
            before = now_ahead;
        }
    }
}

void RaceObserver::observe_lead() {
    // The autopilot takes the circuit a frame after the go: the grid's front car leads then.
    if (++lead_frames_ == kLeadFromFrame) {
        for (size_t i = 1; i < racers_.size(); ++i) {
            if (racers_[i].travelled() > racers_[leader_].travelled())
                leader_ = i;
        }
    }
    if (lead_frames_ <= kLeadFromFrame)
        return;
    // The lead stays with a leader that has stopped racing, so cars that come past it afterwards
    // add no lead changes.
    const Racer& leader = racers_[leader_];
    if (!leader.racing() || leader.parked)
        return;
    for (size_t i = 0; i < racers_.size(); ++i) {
        if (i != leader_ && racers_[i].racing() &&
            racers_[i].travelled() > leader.travelled() + kPassMetres) {
            leader_ = i;
            ++totals_.lead_changes;
            return;
        }
    }
}

void RaceObserver::park_frozen_cars() {
    for (Racer& racer : racers_) {
        if (racer.frozen() && racer.record.finished_at >= 0.0 && !racer.parked) {
            // Lifts the car 500 up, clear of the track; from then on observe() skips it, and its
            // record keeps the figures from before the move.
            racer.car->set_world_position(racer.car->world_position() + glm::vec3(0, 500, 0));
            racer.parked = true;
        }
    }
}

bool RaceObserver::all_finished() const {
    return std::all_of(racers_.begin(), racers_.end(),
                       [](const Racer& racer) { return racer.record.finished_at >= 0.0; });
}

// Finished cars come before unfinished ones; two finished cars are ranked by time, two unfinished
// ones by distance.
bool RaceObserver::ahead(const Racer& a, const Racer& b) const {
    const bool a_done = a.record.finished_at >= 0.0;
    const bool b_done = b.record.finished_at >= 0.0;
    if (a_done != b_done)
        return a_done;
    return a_done ? a.record.finished_at < b.record.finished_at : a.travelled() > b.travelled();
}

RaceRecord RaceObserver::record() const {
    // Works on a copy, so totals_.order stays empty and a later call starts afresh.
    RaceRecord result = totals_;
    std::vector<const Racer*> order;
    for (const Racer& racer : racers_)
        order.push_back(&racer);
    // Stable, so equal cars keep their enrolment order, which puts the player ahead in a tie.
    std::stable_sort(order.begin(), order.end(),
                     [this](const Racer* a, const Racer* b) { return ahead(*a, *b); });
    for (const Racer* racer : order)
        result.order.push_back(racer->record);
    result.won = race_.won();
    result.first = result.order.front().player && result.order.front().finished_at >= 0.0;
    return result;
}

}  // namespace lakerace
