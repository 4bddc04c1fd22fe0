/*
 * Raises and drops the session's music flags and reads back from the headless audio backend which
 * objects are playing. The fixture puts three sources in one scene, each beside its own switch
 * component, plus one switch with no source. A flag is acted on when a frame runs, so each step
 * sets flags, calls frame() and then compares.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio.h"
#include "race/level_music_switch.h"
#include "race/race_fixture.h"

namespace lakerace {
namespace {

class LevelMusicTest : public testing::RaceFixture {
  protected:
    LevelMusicTest() {
        engine_.services().provide<AudioBackend>(audio_);
        add_scene("race_track_lake", [](Scene& scene) {
            auto music = [&](const char* name) -> SceneObject& {
                SceneObject& object = scene.create_object(name);
                // The sources share one clip path, so playing() tells them apart by object path.
                object.add_component<AudioSource>().clip.path = "music/race.ogg";
                return object;
            };
            music("Music13").add_component<firstthreelevelSound>();
            music("Music46").add_component<fourSixLevelSound>();
            music("MusicFree").add_component<FreeModeSound>();
            scene.create_object("Silent").add_component<FreeModeSound>();
        });
        enter("race_track_lake");
    }

    std::vector<std::string> playing() const {
        std::vector<std::string> paths;
        for (const auto& entry : audio_->now_playing())
            paths.push_back(entry.object_path);
        return paths;
    }

    std::shared_ptr<HeadlessAudio> audio_ = std::make_shared<HeadlessAudio>();
};

TEST_F(LevelMusicTest, EachMusicPlaysExactlyWhileItsFlagIsTrueEvenWhenPaused) {
    using ::testing::UnorderedElementsAre;
    EXPECT_THAT(playing(), ::testing::IsEmpty());

    session().early_levels_music = true;
    frame();
    EXPECT_THAT(playing(), UnorderedElementsAre("Music13"));

    // The switches do not arbitrate: two flags up, two musics.
    engine_.time().set_time_scale(0.0);
    // The time scale is already 0 here, so this start shows that the switches work in a paused
    // game.
    session().free_drive_music = true;
    frame();
    EXPECT_THAT(playing(), UnorderedElementsAre("Music13", "MusicFree"));

    // Two flags fall and one rises before a single frame, which must stop two sources and start
    // the third.
    session().early_levels_music = false;
    session().free_drive_music = false;
    session().late_levels_music = true;
    frame();
    EXPECT_THAT(playing(), UnorderedElementsAre("Music46"));

    // A source left on is not started again every frame.
    const int starts = audio_->now_playing().front().starts;
    // Music46 is the one entry playing, so front() is the same source before and after the ten
    // frames.
    frames(10);
    EXPECT_EQ(audio_->now_playing().front().starts, starts);
}

TEST_F(LevelMusicTest, ASwitchWithoutASoundSourceIsReportedOnce) {
    // With the frame that enter() runs, the switch gets six frames in which it could repeat its
    // message.
    frames(5);
    EXPECT_EQ(
        log_.sink().count("FreeModeSound on \"Silent\": sound source is missing on this object"),
        1u);
}

}  // namespace
}  // namespace lakerace
