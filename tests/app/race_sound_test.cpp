// A race as the window plays it, heard through the mixer on the real race scene and content:
// the music the race's flags select, engines that rise in pitch with speed, and silence while
// paused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../platform/audio/sound_test_support.h"
#include "app/content_setup.h"
#include "app/frontend/game_audio.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/engine_synth.h"
#include "platform/audio/mixer_audio.h"
#include "platform/core/scene.h"
#include "platform/core/settings.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/ui_button.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_sound.h"
#include "state/names.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// Loads the real race scene on chosen preferences, steps it frame by frame while rendering the
// mixer into memory, and measures loudness, peak and pitch on the samples. The fixture's
// constructor supplies services and content, start writes mode and level before it loads the
// scene, and hear moves game and sound on together. A test therefore calls start first, then looks
// up objects and listens. The position of a path in this list is the index that the music cases
// below refer to.
const std::vector<std::string> kMusic = {"Music/Levels 1 to 3", "Music/Levels 4 to 6",
                                         "Music/Free Mode"};
// Race time the two driving tests let pass before they measure or hand the car to the autopilot;
// the pitch test adds another 0.8 s.
constexpr double kIntroSeconds = 10.6;

class RaceSoundTest : public testing::EngineFixture {
  protected:
    // Content errors are kept for start to report, because a fatal gtest assertion cannot be used
    // in a constructor.
    RaceSoundTest() {
        register_game_types(type_registry());
        engine_.services().provide<PrefsStore>(prefs_);
        engine_.services().provide<Settings>(settings_);
        install_platform_services(engine_, {.data_dir = {}, .offline = false, .scripted = true});
        errors_ = attach_content(engine_, default_content_dir());
    }

    // The preferences are written before the load, so the scene comes up with this mode and level.
    // A failed assertion here returns from start only, not from the test that called it.
    void start(int mode, int level) {
        ASSERT_TRUE(errors_.empty()) << errors_.front().to_string();
        prefs_->set_int(prefs_key::kMode, mode);
        prefs_->set_int(prefs_key::kLevel, level);
        ASSERT_TRUE(engine_.scenes().load_now(scene_name::kRace).ok());
    }

    // Runs the game for `seconds` as the window does, keeping what the mixer played.
    std::vector<float> hear(double seconds) {
        std::vector<float> heard;
        // Rounded to the nearest frame count, so a quotient just under a whole number does not
        // lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            frame();
            audio_.update();
            // Truncated to whole sample frames before doubling, so a block holds complete left and
            // right pairs.
            std::vector<float> block(static_cast<size_t>(kFrame * Mixer::kRate) * 2);
            audio_.mixer().render(block);
            heard.insert(heard.end(), block.begin(), block.end());
        }
        return heard;
    }

    // The path must name an object in the active scene, as the pointer found is dereferenced
    // directly.
    SceneObject& at(const std::string& path) { return *active_scene().find(path); }
    bool plays(const std::string& path) {
        return at(path).get_component<AudioSource>()->is_playing();
    }

    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
    GameAudio audio_{engine_, nullptr};
    std::vector<ContentError> errors_;
};

TEST_F(RaceSoundTest, EachRaceIsHeardWithTheMusicItsFlagsSelect) {
    struct Case {
        int mode;
        int level;
        size_t music;
    };
    // Level 2 belongs to the track for levels 1 to 3 and level 5 to the one for 4 to 6, while free
    // mode has its own. The check covers every track, so the two not selected must be silent.
    for (Case c : {Case{game_mode::kChampionship, 2, 0}, Case{game_mode::kChampionship, 5, 1},
                   Case{game_mode::kFree, 0, 2}}) {
        start(c.mode, c.level);
        std::vector<float> heard = hear(3.0);
        for (size_t music = 0; music < kMusic.size(); ++music)
            EXPECT_EQ(plays(kMusic[music]), music == c.music) << kMusic[music];
        // The music has faded in by the last second; it and the idling engines are heard.
        std::span<const float> last_second(heard.end() - 2 * Mixer::kRate, heard.end());
        // One second of stereo is 2 * kRate floats, so this measures the last of the three
        // seconds, in channel 0.
        EXPECT_GT(testing::rms(last_second, 0), 0.01) << "mode " << c.mode << " level " << c.level;
        EXPECT_LE(testing::peak(heard), 0.9f) << "the limiter keeps it from clipping";
    }
}

TEST_F(RaceSoundTest, TheEnginesPitchRisesWithTheCarsSpeed) {
    settings_->music_volume = 0.0f;  // the engines alone
    start(game_mode::kChampionship, 1);
    auto* player = at("Cars/Player").get_component<CarController>();
    // The first garage car: a four-cylinder that idles at 900 rpm, firing 30 times a second.
    // Its rival idles behind it, further from the camera and so much quieter.
    EngineVoice voice = at("Cars/Player/Garage Car 1").get_component<CarSound>()->voice();
    // Revs run from 0 at idle to 1 at the top. Each cylinder of a four-stroke fires every second
    // turn, so 900 rpm is 15 turns a second and four cylinders give 15 * 4 / 2 = 30 Hz.
    auto firing_hz = [&](float revs) {
        return (voice.idle_rpm + (voice.max_rpm - voice.idle_rpm) * revs) / 60.0f *
               static_cast<float>(voice.cylinders) / 2.0f;
    };
    auto pitch_of = [](const std::vector<float>& heard) {
        std::vector<float> left;
        for (size_t i = 0; i < heard.size(); i += 2)
            left.push_back(heard[i]);
        return testing::dominant_pitch(left, 20, 400);
    };
    hear(kIntroSeconds + 0.8);  // past the go sign's sound
    // A quarter of a second at 30 Hz holds about seven and a half firings.
    double idle = pitch_of(hear(0.25));
    EXPECT_NEAR(idle, firing_hz(CarSound::engine_revs(0.0f, 0.0f)), 3.0);

    at("Cars/Player").get_component<CarAIControl>()->set_enabled(true);
    std::vector<std::pair<float, double>> speed_and_pitch;
    // Twelve rounds of 0.75 s make 9 s of driving. Speed is read just before the quarter second
    // whose pitch is paired with it.
    for (int i = 0; i < 12; ++i) {
        hear(0.5);
        float speed = player->speed();
        speed_and_pitch.emplace_back(speed, pitch_of(hear(0.25)));
    }
    // Only speeds are compared, so the pitch is the one heard at the fastest reading.
    auto [top_speed, top_pitch] =
        *std::max_element(speed_and_pitch.begin(), speed_and_pitch.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_GT(top_speed, 10.0f) << "the autopilot drives off";
    EXPECT_GT(top_pitch, 2.0 * idle);
    float revs = CarSound::engine_revs(top_speed / player->topSpeed, player->throttle());
    EXPECT_NEAR(top_pitch, firing_hz(revs), 0.15 * firing_hz(revs)) << "at " << top_speed << " m/s";
}

TEST_F(RaceSoundTest, PausingSilencesTheEnginesAndTheMusicAndResumingBringsThemBack) {
    start(game_mode::kChampionship, 1);
    hear(kIntroSeconds);
    at("Cars/Player").get_component<CarAIControl>()->set_enabled(true);
    EXPECT_GT(testing::rms(hear(2.0), 0), 0.05);

    at("Canvas/Game Control/Pause").get_component<UiButton>()->Press();
    // Waits out the music's fade, so its tail is not counted in the paused second.
    hear(MixerAudio::kMusicFade + 0.2);
    std::vector<float> paused = hear(1.0);
    EXPECT_LT(testing::peak(paused), 1e-4f);

    at("Canvas/Pause Panel/Resume").get_component<UiButton>()->Press();
    hear(0.5);
    EXPECT_GT(testing::rms(hear(1.0), 0), 0.05);
}

}  // namespace
}  // namespace lakerace
