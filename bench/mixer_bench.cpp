// The mixer's cost per second of race audio: four synthesised engines changing revs, a looping
// stereo music clip and eight effects (resampled, panned), rendered in sound-device blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"

namespace lakerace {
namespace {

constexpr size_t kBlockFrames = 1024;

std::shared_ptr<const SoundClip> noise_clip(int channels, int rate, double seconds) {
    auto clip = std::make_shared<SoundClip>();
    clip->channels = channels;
    clip->rate = rate;
    clip->samples.resize(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
    uint32_t state = 1;
    for (float& sample : clip->samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
    return clip;
}

void BM_MixOneSecond(benchmark::State& state) {
    Mixer mixer;
    auto music = noise_clip(2, Mixer::kRate, 10.0);
    auto effect = noise_clip(1, 22050, 10.0);  // at another rate, so it is resampled
    mixer.play(music, true, {.gain = 0.5f});
    std::vector<Mixer::VoiceId> engines;
    for (int cylinders : {4, 6, 4, 8})
        engines.push_back(mixer.play_engine({.cylinders = cylinders}, {.gain = 0.3f}));
    for (int i = 0; i < 8; ++i)
        mixer.play(effect, true, {.gain = 0.2f, .pan = -0.8f + 0.2f * i, .pitch = 1.1f});
    std::vector<float> block(2 * kBlockFrames);
    float revs = 0.0f;
    for (auto _ : state) {
        for (size_t done = 0; done < Mixer::kRate; done += kBlockFrames) {
            revs = std::fmod(revs + 0.01f, 1.0f);
            for (Mixer::VoiceId engine : engines)
                mixer.set_engine(engine, revs, 1.0f);
            mixer.render(block);
            benchmark::DoNotOptimize(block.data());
        }
    }
    state.SetLabel("one iteration mixes 1 s of audio: 4 engines, music, 8 effects");
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lakerace
