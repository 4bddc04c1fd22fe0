// The mixer: loops wrap without a click, clips end, fades cross, pauses hold the place, pans
// and the limiter keep the sum within bounds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/mixer.h"
#include "sound_test_support.h"

namespace lakerace {
namespace {

std::shared_ptr<const SoundClip> clip_of(const std::vector<int16_t>& samples) {
    return std::make_shared<const SoundClip>(
        std::get<SoundClip>(decode_sound(testing::wav_file(samples))));
}

// Renders `seconds` in device-sized blocks.
std::vector<float> render(Mixer& mixer, double seconds, size_t block = 1024) {
    std::vector<float> out(static_cast<size_t>(seconds * Mixer::kRate) * 2);
    for (size_t at = 0; at < out.size(); at += 2 * block) {
        size_t n = std::min(2 * block, out.size() - at);
        mixer.render(std::span(out).subspan(at, n));
    }
    return out;
}

TEST(MixerTest, ALoopWrapsWithoutAClickAndAOnceClipEnds) {
    // 0.1 s of a 440 Hz tone: exactly 44 periods, so a seamless loop.
    auto tone = clip_of(testing::tone(440, 0.1));
    Mixer mixer;
    Mixer::VoiceId loop = mixer.play(tone, true, {});
    Mixer::VoiceId once = mixer.play(tone, false, {.gain = 0.0f});
    std::vector<float> out = render(mixer, 0.35, 1000);
    EXPECT_TRUE(mixer.sounding(loop));
    EXPECT_FALSE(mixer.sounding(once));
    EXPECT_EQ(mixer.voice_count(), 1u);
    // A 440 Hz sine at half scale moves at most 2*pi*440/44100*0.5 = 0.031 per frame.
    EXPECT_LT(testing::largest_step(out, 0), 0.035f);
    EXPECT_NEAR(testing::rms(out, 0), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(MixerTest, ACrossfadeTradesOneVoiceForTheOtherWithoutADip) {
    Mixer mixer;
    std::vector<int16_t> level(44100, 16384);  // a steady half scale
    auto steady = clip_of(level);
    Mixer::VoiceId old_track = mixer.play(steady, true, {});
    render(mixer, 0.1);
    mixer.stop(old_track, 1.0f);
    mixer.play(steady, true, {}, 1.0f);
    std::vector<float> out = render(mixer, 1.2);
    for (size_t i = 0; i < out.size(); i += 4410)
        EXPECT_NEAR(out[i], 0.5f, 0.01f) << "at frame " << i / 2;
    EXPECT_FALSE(mixer.sounding(old_track));
}

TEST(MixerTest, APausedVoiceFallsSilentAndResumesWhereItWas) {
    std::vector<int16_t> ramp(44100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<int16_t>(i / 2);
    Mixer mixer;
    Mixer::VoiceId voice = mixer.play(clip_of(ramp), false, {});
    std::vector<float> before = render(mixer, 0.2);
    mixer.set_mix(voice, {.paused = true});
    std::vector<float> paused = render(mixer, 0.5);
    EXPECT_EQ(testing::peak(std::span(paused).subspan(2048)), 0.0f);
    mixer.set_mix(voice, {});
    std::vector<float> after = render(mixer, 0.1);
    // The ramp carries on from about where it stopped (plus the one block that faded out).
    float stopped_at = before.back();
    float resumed_at = after[2 * 1023];
    EXPECT_GT(resumed_at, stopped_at);
    EXPECT_LT(resumed_at, stopped_at + 2 * 1024 * 0.5f / 32768.0f + 0.001f);
}

TEST(MixerTest, PanAndLimiterKeepTheSumInBounds) {
    auto loud = clip_of(testing::tone(220, 0.5, 0.9));
    Mixer mixer;
    mixer.play(loud, true, {.pan = 1.0f});
    std::vector<float> right_only = render(mixer, 0.2);
    EXPECT_EQ(testing::rms(right_only, 0), 0.0);
    EXPECT_GT(testing::rms(right_only, 1), 0.5);

    for (int i = 0; i < 8; ++i)
        mixer.play(loud, true, {});
    std::vector<float> crowded = render(mixer, 0.5);
    EXPECT_LE(testing::peak(crowded), 0.9f);
    EXPECT_GT(testing::rms(crowded, 0), 0.4) << "limited, not silenced";
}

TEST(MixerTest, AnEngineSoundsAtItsFiringFrequencyAndRisesWithRevs) {
    EngineVoice four;
    Mixer mixer;
    Mixer::VoiceId engine = mixer.play_engine(four, {});
    auto pitch_at = [&](float revs) {
        mixer.set_engine(engine, revs, 0.5f);
        render(mixer, 0.3);  // let it settle
        std::vector<float> out = render(mixer, 0.2);
        std::vector<float> left;
        for (size_t i = 0; i < out.size(); i += 2)
            left.push_back(out[i]);
        return testing::dominant_pitch(left, 20, 400);
    };
    // A four-cylinder four-stroke fires twice a turn: 900 rpm idles at 30 Hz.
    EXPECT_NEAR(pitch_at(0.0f), 30.0, 2.0);
    double mid = pitch_at(0.4f);
    double high = pitch_at(0.8f);
    EXPECT_NEAR(mid, (900 + 0.4 * (6800 - 900)) / 30.0, 5.0);
    EXPECT_GT(high, mid * 1.4);
}

}  // namespace
}  // namespace lakerace
