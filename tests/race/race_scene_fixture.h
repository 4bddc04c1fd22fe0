// The committed race scene loaded through the program's content and services, with real
// physics, driven in frames of 1/60 s: the fixture of the whole-race tests.
#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>
#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_rescue.h"
#include "platform/vehicle/drive_input.h"
#include "race/race_hud.h"
#include "state/names.h"
#include "support/engine_fixture.h"

namespace lakerace::testing {

constexpr char kCar1[] = "Cars/Car 1";
constexpr char kPlayer[] = "Cars/Player";
constexpr char kCurrentLap[] = "Canvas/Lap Display/Current Lap";
constexpr char kCurrentPosition[] = "Canvas/Position Display/Current Position";
// The lap stages in the order a race goes through them.
const std::vector<std::string> kStages = {"startLap",  "firstlap", "Secondlap", "thirdlap",
                                          "fourthlap", "fifthlap", "finishLap"};
const std::vector<std::string> kAllRivals = {"Cars/Car 1", "Cars/Car 2", "Cars/Car 3"};
// When the start sequence shows the driving controls; the race clock counts from then, to the
// tenth of a second it shows.
constexpr double kControlsShownAt = 10.5;
// Longer than any race here takes: a race that has not ended by then is a failure.
constexpr double kRaceLimitSeconds = 400.0;

class RaceSceneTest : public EngineFixture {
  protected:
    RaceSceneTest() {
        register_game_types(type_registry());
        engine_.services().provide<PrefsStore>(prefs_);
        install_platform_services(engine_, {.data_dir = {}, .offline = false, .scripted = true});
        content_errors_ = attach_content(engine_, default_content_dir());
    }

    void start(int mode, int level) {
        ASSERT_TRUE(content_errors_.empty()) << content_errors_.front().to_string();
        prefs_->set_int(prefs_key::kMode, mode);
        prefs_->set_int(prefs_key::kLevel, level);
        ASSERT_TRUE(engine_.scenes().load_now(scene_name::kRace).ok());
        frame();
    }

    SceneObject& at(const std::string& path) {
        SceneObject* object = active_scene().find(path);
        if (!object)
            throw std::runtime_error("no object " + path + " in the race scene");
        return *object;
    }
    bool shown(const std::string& path) { return at(path).active_in_hierarchy(); }
    std::string text(const std::string& path) { return at(path).get_component<TextLabel>()->text; }
    CarAIControl& driver(const std::string& car) { return *at(car).get_component<CarAIControl>(); }
    UiButton& button(const std::string& path) { return *at(path).get_component<UiButton>(); }
    double game_time() { return engine_.time().game_time(); }

    // Runs frames until `done` holds, at most `seconds` of real time; says whether it held.
    template <typename Done>
    bool run_until(Done done, double seconds = kRaceLimitSeconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }
    void run_to_game_time(double seconds) {
        EXPECT_TRUE(run_until([&] { return game_time() >= seconds; }))
            << "game time stood still before " << seconds << " s";
    }
    // Past the intro, with the player's autopilot on at `pace`.
    void drive_player(float pace = 0.9f) {
        run_to_game_time(10.6);
        driver(kPlayer).paceFactor = pace;
        driver(kPlayer).set_enabled(true);
        frame();
    }
    // Metres the player's autopilot has driven from the start line.
    float player_travelled() { return driver(kPlayer).progress().travelled(); }
    float lap_length() { return driver(kPlayer).route().length(); }

    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    std::vector<ContentError> content_errors_;
};

}  // namespace lakerace::testing
