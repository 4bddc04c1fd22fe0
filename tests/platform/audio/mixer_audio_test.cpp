// The heard backend: sources become mixer voices read through the asset source; broken clips
// are content errors; music and effects follow their volumes; placed sounds pan, fade with
// distance and hold while game time stands still; under a full-screen ad everything holds; held
// sounds end when nobody asks for them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/assets/asset_source.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_audio.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/settings.h"
#include "sound_test_support.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// Keeps the asset files in memory, keyed by their full path.
class MapAssets final : public AssetSource {
  public:
    // std::less<> lets find() take a string_view without building a std::string for each lookup.
    std::map<std::string, std::vector<std::byte>, std::less<>> files;

    std::optional<std::vector<std::byte>> read(std::string_view path) const override {
        auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        return it->second;
    }
    std::vector<std::string> list(std::string_view) const override { return {}; }
    std::string describe(std::string_view path) const override {
        // The prefix turns up in the expected content errors, which shows that they name a file
        // through describe().
        return "test:" + std::string(path);
    }
};

class MixerAudioTest : public testing::EngineFixture {
  protected:
    // The files are stored under "assets/" while the clips in the tests are named without it: the
    // backend adds that part, as the error texts show.
    MixerAudioTest() {
        assets_->files["assets/tone.wav"] = testing::wav_file(testing::tone(440, 0.5));
        // Two bytes, the start of a RIFF header cut short, so the file is found but cannot be
        // decoded.
        assets_->files["assets/broken.wav"] = {std::byte{'R'}, std::byte{'I'}};
        engine_.services().provide<AssetSource>(assets_);
        engine_.services().provide<AudioBackend>(audio_);
    }

    // A scene with one source per entry: object name → clip, placed at `x` metres.
    AudioSource& add_source(Scene& scene, const std::string& name, const std::string& clip,
                            bool music = false, bool spatial = false, float x = 0.0f) {
        SceneObject& object = scene.create_object(name);
        object.local().position = {x, 0.0f, 0.0f};
        auto& source = object.add_component<AudioSource>();
        source.clip.path = clip;
        // Looping keeps a clip from running out during a measurement, so a voice that falls silent
        // does so because of what the test did.
        source.loop = true;
        source.music = music;
        source.spatial = spatial;
        return source;
    }

    // Looks in the active scene and checks nothing: the object must exist and carry an
    // AudioSource.
    AudioSource& source(const std::string& name) {
        return *active_scene().find(name)->get_component<AudioSource>();
    }

    // Runs a frame, brings the backend up to date and renders `seconds` of sound.
    std::vector<float> listen(double seconds = 0.2) {
        // The order matters: the frame applies what the test changed, update() carries that over
        // to the mixer's voices, and only then is sound rendered. Tests get past a fade by
        // rendering through it and dropping the result.
        frame();
        audio_->update(engine_, listener_);
        // Two floats for each sample frame, left then right, so 0.2 seconds takes 0.2 * kRate * 2
        // of them.
        std::vector<float> out(static_cast<size_t>(seconds * Mixer::kRate) * 2);
        mixer_->render(out);
        return out;
    }

    std::shared_ptr<MapAssets> assets_ = std::make_shared<MapAssets>();
    // Must stay above audio_, which is built from it: members are initialized in the order they
    // are declared.
    std::shared_ptr<Mixer> mixer_ = std::make_shared<Mixer>();
    std::shared_ptr<MixerAudio> audio_ = std::make_shared<MixerAudio>(mixer_, engine_.services());
    // At the origin looking along +Z, so +X is on the left.
    std::optional<Listener> listener_ = Listener{};
};

TEST_F(MixerAudioTest, AMissingOrBrokenClipIsAContentErrorAndTheRestPlays) {
    add_scene("race", [this](Scene& scene) {
        add_source(scene, "Good", "tone.wav");
        add_source(scene, "Missing", "gone.wav");
        add_source(scene, "Broken", "broken.wav");
    });
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    std::vector<float> out = listen();
    EXPECT_GT(testing::rms(out, 0), 0.3);
    EXPECT_TRUE(source("Good").is_playing());
    EXPECT_FALSE(source("Missing").is_playing());
    EXPECT_TRUE(log_.sink().contains(
        "content error: test:assets/gone.wav: Missing: AudioSource.clip: the sound clip cannot be "
        "played: there is no such file"));
    EXPECT_TRUE(log_.sink().contains(
        "content error: test:assets/broken.wav: Broken: AudioSource.clip: the sound clip cannot "
        "be played: neither a WAV nor an OGG Vorbis file"));
    // Turning the source off and on makes it try to start again; the line count shows that the
    // broken clip is not reported twice.
    source("Missing").set_enabled(false);
    source("Missing").set_enabled(true);
    EXPECT_EQ(log_.sink().lines().size(), 2u) << "one line per broken clip, not per start";
}

TEST_F(MixerAudioTest, MusicAndEffectsFollowTheirOwnVolumes) {
    add_scene("race", [this](Scene& scene) {
        add_source(scene, "Music", "tone.wav", true);
        add_source(scene, "Horn", "tone.wav");
    });
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    // Leaves the music alone in the mix, so the level measured is its own.
    source("Horn").set_enabled(false);
    // Renders past the music's fade-in, which would otherwise pull the measured level down.
    listen(MixerAudio::kMusicFade + 0.1);
    double default_music = testing::rms(listen(), 0);
    // The tone peaks at 0.5, and the RMS of a sine is its peak divided by the square root of 2,
    // about 0.354 before the volume is applied.
    EXPECT_NEAR(default_music, Settings{}.music_volume * 0.5 / std::sqrt(2.0), 0.02)
        << "no settings service: the default volumes";

    auto settings = std::make_shared<Settings>();
    settings->music_volume = 0.25f;
    settings->effects_volume = 0.0f;
    engine_.services().provide<Settings>(settings);
    // Lets the new volumes settle; the measurement is made on the next stretch. At 0.25 the
    // expected level is about 0.088.
    listen();
    EXPECT_NEAR(testing::rms(listen(), 0), 0.25 * 0.5 / std::sqrt(2.0), 0.01);
    source("Music").set_enabled(false);
    source("Horn").set_enabled(true);
    listen(MixerAudio::kMusicFade + 0.1);
    EXPECT_EQ(testing::rms(listen(), 0), 0.0) << "effects at volume 0";
}

TEST_F(MixerAudioTest, ANewTrackCrossfadesWithTheOldButAPauseEndsTheMusicAtOnce) {
    add_scene("race", [this](Scene& scene) {
        add_source(scene, "Levels", "tone.wav", true);
        // Starts disabled, so only one track plays until the test switches over.
        add_source(scene, "Free", "tone.wav", true).set_enabled(false);
    });
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    listen(MixerAudio::kMusicFade);

    // Both changes fall before the next frame, so the backend sees one track replaced by another
    // and not music that stops.
    source("Levels").set_enabled(false);
    source("Free").set_enabled(true);
    listen(MixerAudio::kMusicFade / 2);
    EXPECT_EQ(mixer_->voice_count(), 2u) << "halfway through the crossfade both are heard";
    // Together with the half before, this renders slightly more than the whole fade, after which
    // the old track's voice is removed.
    listen(MixerAudio::kMusicFade / 2 + 0.05);
    EXPECT_EQ(mixer_->voice_count(), 1u);

    // No other track takes over this time, so the music ends within kMusicStop and not over the
    // crossfade time.
    source("Free").set_enabled(false);
    listen(MixerAudio::kMusicStop + 0.05);
    EXPECT_EQ(mixer_->voice_count(), 0u) << "no crossfade into silence";
    EXPECT_EQ(testing::peak(listen()), 0.0f);
}

TEST_F(MixerAudioTest, PlacedSoundsPanFadeWithDistanceAndHoldWhilePaused) {
    add_scene("race", [this](Scene& scene) {
        add_source(scene, "Near Left", "tone.wav", false, true, 3.0f);
    });
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    // The sound of the start is dropped, and the levels are taken from the stretch after it.
    listen();
    std::vector<float> near = listen();
    // Channel 0 is the left one, the side the source is on.
    EXPECT_GT(testing::rms(near, 0), 2 * testing::rms(near, 1));

    source("Near Left").object().local().position = {60.0f, 0.0f, 0.0f};
    listen();
    std::vector<float> far = listen();
    // From 3 to 60 metres is twenty times as far, and the level is expected to fall to a tenth.
    EXPECT_NEAR(testing::rms(far, 0), testing::rms(near, 0) / 10, 0.01);

    engine_.time().set_time_scale(0.0);
    // Started after time has stopped and tied to no scene object, so it is not held with the
    // placed sounds.
    audio_->play_effect({.clip = {"tone.wav"}});
    listen(0.05);
    std::vector<float> paused = listen();
    EXPECT_NEAR(testing::rms(paused, 1), 0.5 / std::sqrt(2.0), 0.02)
        << "the interface's effect plays on";
    // The effect is centred and equal on both sides. A placed source still sounding on the left
    // would make channel 0 the louder one.
    EXPECT_NEAR(testing::rms(paused, 0), testing::rms(paused, 1), 0.01)
        << "the placed source is held: only the centred effect is heard";
    // Held is not stopped: the source still counts as playing and can go on from there.
    EXPECT_TRUE(source("Near Left").is_playing());
}

TEST_F(MixerAudioTest, UnderAFullScreenAdEveryVoiceHoldsAndPlaysOnWhenItCloses) {
    add_scene("race", [this](Scene& scene) {
        add_source(scene, "Music", "tone.wav", true);
        add_source(scene, "Engine", "tone.wav", false, true, 3.0f);
    });
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    listen(MixerAudio::kMusicFade + 0.1);
    ASSERT_GT(testing::peak(listen()), 0.1f);

    bool covered = true;
    // The engine keeps the function and asks it again later, so covered has to outlive the calls
    // below, and changing it is enough to resume.
    engine_.suspend_while([&] { return covered; });
    // Asked for while already suspended, so it covers a sound that begins under the ad as well as
    // those caught by it.
    audio_->play_effect({.clip = {"tone.wav"}});
    listen(0.05);
    EXPECT_EQ(testing::peak(listen()), 0.0f) << "music, placed sounds and effects all hold";
    EXPECT_TRUE(source("Music").is_playing());

    covered = false;
    listen(0.05);
    EXPECT_GT(testing::peak(listen()), 0.1f);
}

TEST_F(MixerAudioTest, AHeldSoundLastsWhileItsOwnerAsksForIt) {
    // The empty clip gives the source no sound of its own; it serves only as the owner of the held
    // one.
    add_scene("race", [this](Scene& scene) { add_source(scene, "Car", ""); });
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    AudioSource& owner = source("Car");
    HeldSound engine{
        .engine = EngineVoice{.cylinders = 8, .idle_rpm = 650.0f}, .revs = 0.3f, .throttle = 1.0f};
    for (int i = 0; i < 3; ++i) {
        // Asked for again before each frame, as an owner has to do to keep the sound going.
        audio_->hold(owner, 0, engine);
        listen(0.05);
    }
    // No hold() comes before this stretch, yet the sound is still heard: it does not break off at
    // the first frame without a request.
    EXPECT_GT(testing::rms(listen(0.05), 0), 0.02);
    // Three requests with the same owner and number feed one voice instead of starting three.
    EXPECT_EQ(mixer_->voice_count(), 1u);
    // Long enough without a request for the voice to end and be removed from the mixer.
    listen(0.3);
    EXPECT_EQ(testing::peak(listen()), 0.0f);
    EXPECT_EQ(mixer_->voice_count(), 0u);
}

}  // namespace
}  // namespace lakerace
