// Sound sources: enabling starts the clip from its beginning, disabling or hiding stops it,
// and the headless backend reports what is playing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

class AudioSourceTest : public testing::EngineFixture {
  protected:
    AudioSourceTest() {
        // Provided before the scene is loaded, because its sources look for a backend as soon as
        // they start.
        engine_.services().provide<AudioBackend>(audio_);
        add_scene("race", [](Scene& scene) {
            auto& music = scene.create_object("Music").add_component<AudioSource>();
            music.clip.path = "sounds/lake.wav";
            music.loop = true;
            music.volume = 0.5f;
            // Has no clip and must not show up in now_playing(), so "Music" is the one entry
            // there.
            scene.create_object("Silent").add_component<AudioSource>();
        });
        add_scene("menu", [](Scene&) {});
        EXPECT_TRUE(engine_.scenes().load_now("race").ok());
        music_ = active_scene().find("Music")->get_component<AudioSource>();
    }

    // Counts how often the clip now playing was started. It gives 0 whenever nothing plays, even
    // if something played before, so call it while the source is on.
    int starts() const {
        auto playing = audio_->now_playing();
        return playing.empty() ? 0 : playing.front().starts;
    }

    std::shared_ptr<HeadlessAudio> audio_ = std::make_shared<HeadlessAudio>();
    // Points into the "race" scene, which owns the component.
    AudioSource* music_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysWhenTheSceneStartsWithItsSettings) {
    ASSERT_EQ(audio_->now_playing().size(), 1u) << "a source without a clip stays silent";
    HeadlessAudio::Playing playing = audio_->now_playing().front();
    EXPECT_EQ(playing.object_path, "Music");
    EXPECT_EQ(playing.clip, "sounds/lake.wav");
    EXPECT_FLOAT_EQ(playing.volume, 0.5f);
    EXPECT_TRUE(playing.loop);
    EXPECT_TRUE(music_->is_playing());
}

TEST_F(AudioSourceTest, EnablingAgainStartsTheClipFromItsBeginning) {
    music_->set_enabled(false);
    EXPECT_FALSE(music_->is_playing());
    // Disabling twice is harmless: the single enabling that follows makes 2 starts, counting the
    // one from the scene's start.
    music_->set_enabled(false);
    music_->set_enabled(true);
    EXPECT_TRUE(music_->is_playing());
    EXPECT_EQ(starts(), 2);
    music_->set_enabled(true);
    EXPECT_EQ(starts(), 2) << "enabling an enabled source changes nothing";
}

TEST_F(AudioSourceTest, HidingTheObjectOrLeavingTheSceneStopsIt) {
    music_->object().set_active(false);
    EXPECT_FALSE(music_->is_playing());
    music_->object().set_active(true);
    EXPECT_TRUE(music_->is_playing());
    // From here the backend is asked and not music_, whose scene has been left.
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());
    EXPECT_TRUE(audio_->now_playing().empty());
}

TEST_F(AudioSourceTest, PlayOnADisabledSourceOrWithoutABackendDoesNothing) {
    music_->set_enabled(false);
    // Calling Play() directly is no way round a disabled source.
    music_->Play();
    EXPECT_FALSE(music_->is_playing());

    // An empty pointer takes the backend away, so the enabling below has nothing to play on and
    // must cope with that.
    engine_.services().provide<AudioBackend>(std::shared_ptr<AudioBackend>());
    music_->set_enabled(true);
    EXPECT_FALSE(music_->is_playing());
}

}  // namespace
}  // namespace lakerace
