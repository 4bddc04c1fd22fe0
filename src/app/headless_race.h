// A championship race run headless on the real race scene as fast as the machine allows, on
// prefs in memory so saved progress is never touched: what the demo race and the race lab
// stand on. It switches the player's autopilot on when driving starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"

namespace lakerace {

class CarAIControl;
class GameManager;

class HeadlessRace {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessRace();
    ~HeadlessRace();
    HeadlessRace(const HeadlessRace&) = delete;
    HeadlessRace& operator=(const HeadlessRace&) = delete;

    // Loads the race scene for `level`, the player in garage car `car` (from 0), raced with race
    // seed `seed` at `difficulty`; errors, and a level that is not a row of the scene's level
    // table, go to `err` and make it return false.
    bool load(const std::filesystem::path& content_root, int level, int car, std::ostream& err,
              std::uint32_t seed = 1, Difficulty difficulty = Difficulty::normal);

    // Runs one frame; once driving starts, the player's autopilot is on.
    void step();
    // Takes the computer cars off the circuit, leaving the player alone on it.
    void clear_the_circuit();
    // Runs one frame with the game clock going even once the race has ended and stopped it, so
    // the cars still on the circuit can finish their laps.
    void step_on();

    Engine& engine() { return engine_; }
    GameManager& race() { return *race_; }
    // The number of championship levels: the rows of the loaded scene's level table.
    int level_total() const;
    // The loaded level's laps, from its row of the table.
    int laps() const;
    // The garage cars the race has a player car for.
    int garage_cars() const;
    double now() const { return engine_.time().game_time(); }
    // Whether the autopilot has taken the wheel, and the autopilot itself once it exists.
    bool driving() const { return autopilot_on_; }
    CarAIControl* autopilot() const { return autopilot_; }
    bool won() const;
    bool lost() const;
    // The log lines written since the last call that contain `text`; the others are dropped.
    std::vector<std::string> take_log_lines(std::string_view text);

  private:
    // The race's own debug lines (a line per position pass) are kept out of the output.
    ScopedLogCapture log_;
    FakeClock clock_;
    Engine engine_{clock_};
    GameManager* race_ = nullptr;
    CarAIControl* autopilot_ = nullptr;
    bool autopilot_on_ = false;
    int level_ = 0;
};

}  // namespace lakerace
