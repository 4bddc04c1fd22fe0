#include "app/race_lab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/headless_race.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_contact.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_rescue.h"
#include "race/game_manager.h"

namespace lakerace {

namespace {

// A driving car that gains less than this distance in this long is stuck.
constexpr float kStuckMetres = 2.0f;
constexpr double kStuckSeconds = 5.0;
// One car passes another when it gets this far ahead of it along the lap.
constexpr float kPassMetres = 1.0f;
constexpr float kHundredKmh = 100.0f / 3.6f;

struct Racer {
    std::string name;
    SceneObject* car = nullptr;
    CarAIControl* driver = nullptr;
    std::vector<double> lap_ends;
    double finished_at = -1.0;
    int overtakes = 0;
    int stuck = 0;
    float top_speed = 0.0f;    // m/s
    double to_100_kmh = -1.0;  // seconds from the start to 100 km/h
    double stuck_check_at = 0.0;
    float stuck_check_mark = 0.0f;

    float travelled() const { return driver->progress().travelled(); }
    int rescues() const {
        const CarRescue* rescue = car->get_component<CarRescue>();
        return rescue ? rescue->rescues() : 0;
    }
    bool frozen() const {
        RigidBody* body = car->get_component<RigidBody>();
        return body && body->is_kinematic();
    }
    bool racing() const { return finished_at < 0.0 && !frozen(); }
};

// The player and the computer cars the race's set-up has shown, as driving starts at `now`.
std::vector<Racer> racers_of(HeadlessRace& headless, double now) {
    GameManager& race = headless.race();
    std::vector<Racer> racers;
    auto add = [&](std::string name, SceneObject* car, CarAIControl* driver) {
        Racer racer;
        racer.name = std::move(name);
        racer.car = car;
        racer.driver = driver;
        racer.stuck_check_at = now;
        racer.stuck_check_mark = driver->progress().travelled();
        racers.push_back(std::move(racer));
    };
    add("You", race.GetplayerCar.get(), headless.autopilot());
    const std::array<const Handle<SceneObject>*, 3> rivals = {
        &race.Lap1Car1Race, &race.Lap1Car2Race, &race.Lap1Car3Race};
    for (size_t i = 0; i < rivals.size(); ++i) {
        SceneObject* rival = rivals[i]->get();
        if (rival && rival->active_in_hierarchy())
            add(fmt::format("Car {}", i + 1), rival, rival->get_component<CarAIControl>());
    }
    return racers;
}

struct RaceResult {
    bool won = false;
    int rival_overtakes = 0;
    int contacts = 0;
    double contact_seconds = 0.0;
    int stuck = 0;
    int rescues = 0;
};

struct LevelTotals {
    int races = 0;
    int wins = 0;
    int rival_overtakes = 0;
    int contacts = 0;
    double contact_seconds = 0.0;
    double worst_contact_seconds = 0.0;
    int stuck = 0;
    int rescues = 0;
};

// Runs one race and prints it; false when it could not run or did not end in time.
bool run_one(const std::filesystem::path& content_root, const RaceLabOptions& options, int level,
             int number, int car, RaceResult& result, std::ostream& out, std::ostream& err) {
    HeadlessRace headless;
    if (!headless.load(content_root, level, car, err))
        return false;
    GameManager& race = headless.race();
    headless.autopilot()->paceFactor = options.skill;
    if (options.caution >= 0.0f)
        headless.autopilot()->cornerCaution = options.caution;
    std::vector<Racer> racers;
    size_t n = 0;
    std::vector<int> ahead;  // +1: i ahead of j, -1: behind, 0: not yet known
    std::vector<bool> in_contact;
    double go_at = -1.0;
    std::vector<std::string> rescue_lines;  // timed from the start
    while (!headless.lost() &&
           !(race.levelcompletepanel && race.levelcompletepanel->active_self())) {
        if (headless.now() > options.time_limit_seconds) {
            err << fmt::format("race {} (level {}) had not ended after {} s\n", number, level,
                               options.time_limit_seconds);
            return false;
        }
        headless.step();
        for (std::string& line : headless.take_log_lines(" rescued "))
            rescue_lines.push_back(fmt::format("  {:6.1f} s  {}", headless.now() - go_at, line));
        if (!headless.driving())
            continue;
        const double now = headless.now();
        if (go_at < 0.0) {
            go_at = now;
            racers = racers_of(headless, now);
            // Each race its own lapses: the drivers' chances fall differently.
            for (size_t i = 0; i < racers.size(); ++i)
                racers[i].driver->mistakeSeed = number * 4 + static_cast<int>(i);
            n = racers.size();
            ahead.assign(n * n, 0);
            in_contact.assign(n * n, false);
        }
        for (Racer& racer : racers) {
            while (static_cast<int>(racer.lap_ends.size()) < racer.driver->lap_count())
                racer.lap_ends.push_back(now);
            if (racer.finished_at < 0.0 && static_cast<int>(racer.lap_ends.size()) >= level)
                racer.finished_at = racer.lap_ends[level - 1];
            // The win freezes the player's car before its autopilot sees the line.
            if (&racer == &racers.front() && racer.finished_at < 0.0 && headless.won()) {
                racer.finished_at = now;
                racer.lap_ends.resize(static_cast<size_t>(level), now);
            }
            float speed = racer.car->get_component<CarController>()->speed();
            racer.top_speed = std::max(racer.top_speed, speed);
            if (racer.to_100_kmh < 0.0 && speed >= kHundredKmh)
                racer.to_100_kmh = now - go_at;
            if (!racer.racing()) {
                racer.stuck_check_at = now;
                continue;
            }
            if (now - racer.stuck_check_at >= kStuckSeconds) {
                if (racer.travelled() - racer.stuck_check_mark < kStuckMetres)
                    ++racer.stuck;
                racer.stuck_check_at = now;
                racer.stuck_check_mark = racer.travelled();
            }
        }
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = i + 1; j < n; ++j) {
                bool touch = cars_touch(*racers[i].car, *racers[j].car);
                if (touch && !in_contact[i * n + j])
                    ++result.contacts;
                if (touch)
                    result.contact_seconds += HeadlessRace::kFrameSeconds;
                in_contact[i * n + j] = touch;

                float lead = racers[i].travelled() - racers[j].travelled();
                int now_ahead = lead > kPassMetres ? 1 : lead < -kPassMetres ? -1 : 0;
                if (now_ahead == 0)
                    continue;
                int& before = ahead[i * n + j];
                if (before != 0 && before != now_ahead && racers[i].racing() &&
                    racers[j].racing()) {
                    Racer& passer = now_ahead > 0 ? racers[i] : racers[j];
                    ++passer.overtakes;
                }
                before = now_ahead;
            }
        }
    }
    result.won = !headless.lost();

    std::vector<const Racer*> order;
    for (const Racer& racer : racers)
        order.push_back(&racer);
    std::stable_sort(order.begin(), order.end(), [](const Racer* a, const Racer* b) {
        bool a_done = a->finished_at >= 0.0;
        bool b_done = b->finished_at >= 0.0;
        if (a_done != b_done)
            return a_done;
        return a_done ? a->finished_at < b->finished_at : a->travelled() > b->travelled();
    });
    out << fmt::format("race {:2}  level {}  car {}  skill {:.2f}  caution {:.2f}: {}\n", number,
                       level, car + 1, options.skill, headless.autopilot()->cornerCaution,
                       result.won ? "won" : "lost");
    const Racer& first = *order.front();
    for (size_t place = 0; place < order.size(); ++place) {
        const Racer& racer = *order[place];
        std::string laps;
        double lap_start = go_at;
        for (double end : racer.lap_ends) {
            laps += fmt::format(" {:5.1f}", end - lap_start);
            lap_start = end;
        }
        std::string gap;
        if (place == 0)
            gap =
                racer.finished_at >= 0.0 ? fmt::format("{:7.1f} s", racer.finished_at - go_at) : "";
        else if (racer.finished_at >= 0.0)
            gap = fmt::format("+{:5.1f} s", racer.finished_at - first.finished_at);
        else
            gap = fmt::format("+{:5.0f} m", first.travelled() - racer.travelled());
        std::string to_100 =
            racer.to_100_kmh >= 0.0 ? fmt::format("{:.1f} s", racer.to_100_kmh) : "-";
        out << fmt::format(
            "  {}. {:6} {:>9}  overtakes {}  rescues {}  stuck {}  top {:.0f} km/h"
            "  0-100 {}  laps{}\n",
            place + 1, racer.name, gap, racer.overtakes, racer.rescues(), racer.stuck,
            racer.top_speed * 3.6f, to_100, laps);
        if (&racer != &racers.front())
            result.rival_overtakes += racer.overtakes;
        result.stuck += racer.stuck;
        result.rescues += racer.rescues();
    }
    out << fmt::format("  contacts {} ({:.1f} s)\n", result.contacts, result.contact_seconds);
    for (const std::string& line : rescue_lines)
        out << line << "\n";
    return true;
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
            int car = options.car > 0 ? options.car - 1 : i % cars;
            RaceResult result;
            if (!run_one(content_root, options, levels[l], number, car, result, out, err)) {
                err << "lakerace lab: a race could not be run to its end\n";
                return 1;
            }
            LevelTotals& total = totals[l];
            ++total.races;
            total.wins += result.won ? 1 : 0;
            total.rival_overtakes += result.rival_overtakes;
            total.contacts += result.contacts;
            total.contact_seconds += result.contact_seconds;
            total.worst_contact_seconds =
                std::max(total.worst_contact_seconds, result.contact_seconds);
            total.stuck += result.stuck;
            total.rescues += result.rescues;
        }
    }
    out << fmt::format(
        "\nskill {:.2f}{}\nlevel  races  won  win rate  rival overtakes/race  "
        "contacts/race  contact s/race (worst)  rescues  stuck\n",
        options.skill,
        options.caution >= 0.0f ? fmt::format("  caution {:.2f}", options.caution) : "");
    for (size_t l = 0; l < levels.size(); ++l) {
        const LevelTotals& t = totals[l];
        double races = std::max(t.races, 1);
        out << fmt::format(
            "{:5}  {:5}  {:3}  {:7.0f} %  {:20.1f}  {:13.1f}  {:9.1f} ({:5.1f})  "
            "{:7}  {:5}\n",
            levels[l], t.races, t.wins, 100.0 * t.wins / races, t.rival_overtakes / races,
            t.contacts / races, t.contact_seconds / races, t.worst_contact_seconds, t.rescues,
            t.stuck);
    }
    return 0;
}

}  // namespace lakerace
