/*
 * Sets up an engine with in-memory prefs, a seed and a difficulty, loads the race scene and then
 * advances it one fixed frame per call. A successful load must come first, because the other
 * methods read the GameManager, autopilot and level it stores. The race's state is read from which
 * scene objects are active: the drive camera means driving has begun, and the result panels tell a
 * win from a loss.
 */
#include "app/headless_race.h"

#include <fmt/format.h>

#include "app/content_setup.h"
#include "app/platform_services.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/race_seed.h"
#include "race/game_manager.h"
#include "race/level_row.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

namespace {

// An object under an inactive parent counts as hidden, and so does an empty handle.
bool shown(const Handle<SceneObject>& object) {
    return object && object->active_in_hierarchy();
}

}  // namespace

HeadlessRace::HeadlessRace() = default;

HeadlessRace::~HeadlessRace() = default;

bool HeadlessRace::load(const std::filesystem::path& content_root, int level, int car,
                        std::ostream& err, std::uint32_t seed, Difficulty difficulty) {
    // The car, level, seed and difficulty are all put in place before the scene loads, so its
    // components can find them from their first frame.
    GameSession::of(engine_.services()).chosen_car = car;
    auto prefs = std::make_shared<MemoryPrefsStore>();
    prefs->set_int(prefs_key::kMode, game_mode::kChampionship);
    prefs->set_int(prefs_key::kLevel, level);
    engine_.services().provide<PrefsStore>(prefs);
    install_platform_services(engine_, {.data_dir = {}, .offline = true});
    engine_.services().provide(std::make_shared<RaceSeed>(seed));
    auto settings = std::make_shared<Settings>();
    settings->difficulty = difficulty;
    engine_.services().provide(settings);
    // Returns inside the loop, so just the first content error is printed.
    for (const ContentError& error : attach_content(engine_, content_root)) {
        err << error.to_string() << "\n";
        return false;
    }
    if (!engine_.scenes().load_now(scene_name::kRace).ok()) {
        // log_ has captured the reasons for the failure, so they are copied to err here or nobody
        // would see them.
        for (const LogLine& line : log_.sink().lines())
            err << line.text << "\n";
        return false;
    }
    race_ = engine_.scenes().find_component<GameManager>();
    if (!race_) {
        err << "the race scene has no GameManager\n";
        return false;
    }
    autopilot_ = race_->GetplayerCar ? race_->GetplayerCar->get_component<CarAIControl>() : nullptr;
    if (!autopilot_) {
        err << "the player's car has no CarAIControl to drive it\n";
        return false;
    }
    // Checked this late because the number of levels is known only from the loaded scene's table.
    if (level < 1 || level > level_total()) {
        err << fmt::format("the race scene has no level {}: its levels are 1 to {}\n", level,
                           level_total());
        return false;
    }
    level_ = level;
    return true;
}

int HeadlessRace::garage_cars() const {
    return static_cast<int>(race_->Cars_play.size());
}

int HeadlessRace::level_total() const {
    return static_cast<int>(race_->levelRows.size());
}

int HeadlessRace::laps() const {
    // Levels count from 1 and rows from 0, so level 3 reads row 2. Before a successful load level_
    // is 0, which has no row.
    const Handle<SceneObject>& row = race_->levelRows[static_cast<size_t>(level_ - 1)];
    const LevelRow* level = row ? row->get_component<LevelRow>() : nullptr;
    return level ? level->laps : 0;
}

void HeadlessRace::clear_the_circuit() {
    for (const Handle<SceneObject>* rival :
         {&race_->Lap1Car1Race, &race_->Lap1Car2Race, &race_->Lap1Car3Race}) {
        if (*rival)
            (*rival)->set_active(false);
    }
}

void HeadlessRace::step_on() {
    engine_.time().set_time_scale(1.0);
    step();
}

void HeadlessRace::step() {
    // Sixty steps advance the clock by one second, however long they really take.
    clock_.advance(kFrameSeconds);
    engine_.run_frame();
    // Looked at after the frame, so the autopilot first drives in the following one. The flag
    // makes this happen once.
    if (!autopilot_on_ && shown(race_->drivecamera)) {
        autopilot_->set_enabled(true);
        autopilot_on_ = true;
    }
}

bool HeadlessRace::won() const {
    return shown(race_->gameWin) || shown(race_->levelcompletepanel);
}

bool HeadlessRace::lost() const {
    return shown(race_->failedpanel);
}

std::vector<std::string> HeadlessRace::take_log_lines(std::string_view text) {
    std::vector<std::string> taken;
    for (const LogLine& line : log_.sink().lines()) {
        if (line.text.find(text) != std::string::npos)
            taken.push_back(line.text);
    }
    // Clears the lines that did not match as well, so a second call sees new lines only.
    log_.sink().clear();
    return taken;
}

}  // namespace lakerace
