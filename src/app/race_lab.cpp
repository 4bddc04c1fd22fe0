/*
 * Races the autopilot headless and prints what happened, or measures braking distances when
 * options.stopping is set. run_race_lab loads the scene once for its table of levels and cars,
 * then hands run_race one LabRace at a time. That steps a fresh HeadlessRace, lets a RaceObserver
 * watch from the go, and returns a LabResult, which is printed at once and added to its level's
 * LevelTotals. The first failure ends the run with 1, before any totals are printed.
 */
#include "app/race_lab.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/headless_race.h"
#include "app/race_observer.h"
#include "platform/core/scene_object.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/drive_input.h"
#include "race/game_manager.h"

namespace lakerace {

namespace {

// How long after the race's end the lab waits for the cars still racing to finish.
constexpr double kOvertimeSeconds = 180.0;
// Below this the car has stopped; a stop not come to this long after the go is a failure.
constexpr float kStoppedSpeed = 0.05f;  // m/s
// Compared with the raw headless clock rather than with time since the go, so whatever passes
// before driving starts uses up part of it.
constexpr double kStoppingTestSeconds = 60.0;

struct LabRace {
    int number = 0;
    int level = 0;
    int car = 0;  // 0 to 3
    unsigned seed = 0;
};

// Runs one race to its end and on until every car has finished (or the overtime is up); an
// empty result when it could not run or did not end in time.
struct LabResult {
    RaceRecord race;
    float caution = 0.0f;  // the autopilot's
};

std::optional<LabResult> run_race(const std::filesystem::path& content_root,
                                  const RaceLabOptions& options, const LabRace& lab,
                                  std::ostream& err) {
    HeadlessRace headless;
    if (!headless.load(content_root, lab.level, lab.car, err, lab.seed, options.difficulty))
        return std::nullopt;
    // A race of zero laps would count as finished at once in the observer, which then reads the
    // last entry of an empty list of lap ends.
    if (headless.laps() < 1) {
        err << fmt::format("level {} has no laps in its row\n", lab.level);
        return std::nullopt;
    }
    CarAIControl& autopilot = *headless.autopilot();
    autopilot.paceFactor = options.skill;
    // A negative caution leaves the scene's own value in place. LabResult carries back the value
    // the autopilot really had, so the printed line shows that instead of -1.
    if (options.caution >= 0.0f)
        autopilot.cornerCaution = options.caution;
    autopilot.fullThrottle = options.full_throttle;
    GameManager& race = headless.race();
    std::optional<RaceObserver> observer;
    // A loss, or the level-complete panel showing, ends the race; the panel handle is tested
    // before use because it may be empty.
    auto ended = [&] {
        return headless.lost() ||
               (race.levelcompletepanel && race.levelcompletepanel->active_self());
    };
    while (!ended()) {
        if (headless.now() > options.time_limit_seconds) {
            err << fmt::format("race {} (level {}) had not ended after {} s\n", lab.number,
                               lab.level, options.time_limit_seconds);
            return std::nullopt;
        }
        headless.step();
        // Frames before the go are stepped but not observed. The observer takes its zero time from
        // the moment it is built, so building it earlier would add the wait to the first lap.
        if (!headless.driving())
            continue;
        if (!observer) {
            // Clearing comes before the observer is built, since its constructor enrols the rivals
            // that are active at that moment and does not look again.
            if (options.alone)
                headless.clear_the_circuit();
            observer.emplace(headless, headless.laps());
        }
        observer->observe();
    }
    // Taken before overtime, because each record() call reads the won flag afresh and the steps
    // below could change it.
    const RaceRecord at_end = observer->record();
    const double end = headless.now();
    while (!observer->all_finished() && headless.now() - end < kOvertimeSeconds) {
        // Parking comes before the step, so a finished, frozen car is already out of the way when
        // the others move.
        observer->park_frozen_cars();
        headless.step_on();
        observer->observe();
    }
    RaceRecord record = observer->record();
    // The race's own outcome is what stood when it ended.
    record.won = at_end.won;
    // Decided again from the order after overtime. Unlike RaceObserver::record(), this does not
    // ask that the front car finished: a player leading on distance when overtime runs out counts
    // as first.
    record.first = record.order.front().player;
    return LabResult{record, autopilot.cornerCaution};
}

// Car `car` (from 0) alone on level 1's start straight: the autopilot takes it up to 100 km/h,
// then the player's brake is held down to a stop. The metres it rolled meanwhile, or none when
// it never got there.
std::optional<float> stopping_distance(const std::filesystem::path& content_root, int car,
                                       std::ostream& err) {
    HeadlessRace headless;
    if (!headless.load(content_root, 1, car, err))
        return std::nullopt;
    CarAIControl& autopilot = *headless.autopilot();
    autopilot.paceFactor = 1.0f;
    SceneObject& body = autopilot.object();
    const CarController& controller = *body.get_component<CarController>();
    DriveInput* input = headless.engine().services().find<DriveInput>();
    bool braking = false;
    float rolled = 0.0f;
    glm::vec3 last = body.world_position();
    while (input && headless.now() < kStoppingTestSeconds) {
        headless.step();
        if (!headless.driving())
            continue;
        headless.clear_the_circuit();
        if (!braking && controller.speed() >= kHundredKmh) {
            braking = true;
            // The autopilot is switched off so that it no longer drives the car while the brake is
            // held. Resetting last here keeps the metres covered while speeding up out of the sum.
            autopilot.set_enabled(false);
            input->brake = 1.0f;
            last = body.world_position();
        } else if (braking) {
            // Adds up the frame-by-frame moves, so a car that swerves under braking is measured
            // along its path, not in a straight line.
            rolled += glm::distance(body.world_position(), last);
            last = body.world_position();
            if (controller.speed() < kStoppedSpeed)
                return rolled;
        }
    }
    err << fmt::format("car {} did not come to a stop from 100 km/h\n", car + 1);
    return std::nullopt;
}

int print_stopping_distances(const std::filesystem::path& content_root, int cars,
                             const RaceLabOptions& options, std::ostream& out, std::ostream& err) {
    for (int car = 0; car < cars; ++car) {
        if (options.car > 0 && car != options.car - 1)
            continue;
        const std::optional<float> metres = stopping_distance(content_root, car, err);
        if (!metres)
            return 1;
        out << fmt::format("car {}  100-0 km/h in {:.1f} m\n", car + 1, *metres);
    }
    return 0;
}

std::string seconds_or_dash(double seconds) {
    return seconds >= 0.0 ? fmt::format("{:.1f} s", seconds) : "-";
}

void print_race(const LabRace& lab, const RaceLabOptions& options, float caution,
                const RaceRecord& race, std::ostream& out) {
    out << fmt::format(
        "race {:2}  level {}  car {}  skill {:.2f}  caution {:.2f}{}  seed {}: {}{}\n", lab.number,
        lab.level, lab.car + 1, options.skill, caution,
        options.full_throttle ? "  full throttle" : "", lab.seed, race.first ? "first, " : "",
        race.won ? "won" : "lost");
    const RacerRecord& first = race.order.front();
    for (size_t place = 0; place < race.order.size(); ++place) {
        const RacerRecord& racer = race.order[place];
        std::string laps;
        double lap_start = 0.0;
        // Lap ends are times since the go, so a lap is the difference from the end before: ends of
        // 61.2 and 120.0 print as 61.2 and 58.8.
        for (double end : racer.lap_ends) {
            laps += fmt::format(" {:5.1f}", end - lap_start);
            lap_start = end;
        }
        std::string gap;
        // A car that has not finished shows its distance behind the front car; one that has shows
        // seconds. With finishes at 180.0 and 183.5 the second car reads +3.5 s. If nobody
        // finished, the front car itself shows +0 m.
        if (racer.finished_at < 0.0)
            gap = fmt::format("+{:5.0f} m", first.travelled - racer.travelled);
        else if (place == 0)
            gap = fmt::format("{:7.1f} s", racer.finished_at);
        else
            gap = fmt::format("+{:5.1f} s", racer.finished_at - first.finished_at);
        out << fmt::format(
            "  {}. {:6} {:>9}  overtakes {}  rescues {}  stuck {}  top {:.0f} km/h"
            "  0-100 {}  laps{}\n",
            place + 1, racer.name, gap, racer.overtakes, racer.rescues, racer.stuck,
            racer.top_speed * 3.6f, seconds_or_dash(racer.to_100_kmh), laps);
    }
    out << fmt::format("  lead changes {}  you were passed {}  contacts {} ({:.1f} s)\n",
                       race.lead_changes, race.player_passed, race.contacts, race.contact_seconds);
    for (const std::string& line : race.rescue_lines)
        out << line << "\n";
}

struct LevelTotals {
    int races = 0;
    int first = 0;
    int won = 0;
    int lead_changes = 0;
    int player_passed = 0;
    double contact_seconds = 0.0;
    double worst_contact_seconds = 0.0;
    int rescues = 0;
    int stuck = 0;
    // Seconds the player finished ahead of the quickest rival (behind: negative), per race
    // where both finished.
    std::vector<double> margins;

    void add(const RaceRecord& race) {
        ++races;
        first += race.first ? 1 : 0;
        won += race.won ? 1 : 0;
        lead_changes += race.lead_changes;
        player_passed += race.player_passed;
        contact_seconds += race.contact_seconds;
        worst_contact_seconds = std::max(worst_contact_seconds, race.contact_seconds);
        double player = -1.0;
        double best_rival = -1.0;
        for (const RacerRecord& racer : race.order) {
            rescues += racer.rescues;
            stuck += racer.stuck;
            if (racer.finished_at < 0.0)
                continue;
            if (racer.player)
                player = racer.finished_at;
            else if (best_rival < 0.0 || racer.finished_at < best_rival)
                best_rival = racer.finished_at;
        }
        // A player at 200.0 s with rivals at 203.5 and 207.0 gives +3.5; a rival at 198.0 makes it
        // -2.0. Without a finished rival there is no margin, so margins can hold fewer entries
        // than races.
        if (player >= 0.0 && best_rival >= 0.0)
            margins.push_back(best_rival - player);
    }
    std::string median_margin() const {
        if (margins.empty())
            return "-";
        // Sorts a copy, as the method is const. An even count takes the mean of the middle two:
        // margins of -2, 1, 3 and 10 give +2.0 s.
        std::vector<double> sorted = margins;
        std::sort(sorted.begin(), sorted.end());
        const size_t middle = sorted.size() / 2;
        const double median =
            sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
        return fmt::format("{:+.1f} s", median);
    }
};

void print_totals(const RaceLabOptions& options, const std::vector<int>& levels,
                  const std::vector<LevelTotals>& totals, std::ostream& out) {
    out << fmt::format(
        "\nskill {:.2f}{}{}{}\nlevel  races  first  won  first %  won %  lead changes/race  "
        "passed/race  contact s/race (worst)  margin  rescues  stuck\n",
        options.skill,
        options.caution >= 0.0f ? fmt::format("  caution {:.2f}", options.caution) : "",
        options.full_throttle ? "  full throttle" : "",
        options.difficulty == Difficulty::easy   ? "  easy"
        : options.difficulty == Difficulty::hard ? "  hard"
                                                 : "");
    for (size_t l = 0; l < levels.size(); ++l) {
        const LevelTotals& t = totals[l];
        // At least 1, so a run of zero races prints zeros instead of dividing by zero; a double,
        // so 30 lead changes in 20 races print as 1.5.
        const double races = std::max(t.races, 1);
        out << fmt::format(
            "{:5}  {:5}  {:5}  {:3}  {:5.0f} %  {:3.0f} %  {:17.1f}  {:11.1f}  {:9.1f} ({:5.1f})  "
            "{:>7}  {:7}  {:5}\n",
            levels[l], t.races, t.first, t.won, 100.0 * t.first / races, 100.0 * t.won / races,
            t.lead_changes / races, t.player_passed / races, t.contact_seconds / races,
            t.worst_contact_seconds, t.median_margin(), t.rescues, t.stuck);
    }
}

}  // namespace

int run_race_lab(const std::filesystem::path& content_root, const RaceLabOptions& options,
                 std::ostream& out, std::ostream& err) {
    // The scene's table of levels and garage cars.
    HeadlessRace table;
    if (!table.load(content_root, 1, 0, err))
        return 1;
    const int cars = table.garage_cars();
    if (options.car > cars) {
        err << fmt::format("lakerace lab: there is no garage car {}: the cars are 1 to {}\n",
                           options.car, cars);
        return 1;
    }
    // Branches off before the levels are worked out, as the stopping test uses level 1 whatever
    // options.level says.
    if (options.stopping)
        return print_stopping_distances(content_root, cars, options, out, err);
    std::vector<int> levels = {options.level};
    if (options.level == 0) {
        levels.clear();
        for (int level = 1; level <= table.level_total(); ++level)
            levels.push_back(level);
    }
    std::vector<LevelTotals> totals(levels.size());
    int number = 0;
    for (size_t l = 0; l < levels.size(); ++l) {
        for (int i = 0; i < options.races; ++i) {
            ++number;
            // number runs on across levels while i restarts. With options.seed 100, 20 races per
            // level and four cars, race 23 is the third on the second level: car index 2, seed
            // 123. To replay it alone, ask for that level, one race, car 3 and options.seed 122.
            const LabRace lab{.number = number,
                              .level = levels[l],
                              .car = options.car > 0 ? options.car - 1 : i % cars,
                              .seed = options.seed + static_cast<unsigned>(number)};
            const std::optional<LabResult> result = run_race(content_root, options, lab, err);
            if (!result) {
                err << "lakerace lab: a race could not be run to its end\n";
                return 1;
            }
            print_race(lab, options, result->caution, result->race, out);
            totals[l].add(result->race);
        }
    }
    print_totals(options, levels, totals, out);
    return 0;
}

}  // namespace lakerace
