// Small sound fixtures: WAV files made in memory, and measures of rendered stereo.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace lakerace::testing {

// A 16-bit PCM WAV file of `samples` (interleaved when stereo).
inline std::vector<std::byte> wav_file(const std::vector<int16_t>& samples, int channels = 1,
                                       int rate = 44100) {
    std::vector<std::byte> out;
    auto put = [&](const void* data, size_t n) {
        auto* p = static_cast<const std::byte*>(data);
        out.insert(out.end(), p, p + n);
    };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    put("RIFF", 4);
    u32(36 + data_bytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    put("data", 4);
    u32(data_bytes);
    put(samples.data(), data_bytes);
    return out;
}

// A mono tone of `hz` for `seconds` at 44.1 kHz, amplitude `level` of full scale.
inline std::vector<int16_t> tone(double hz, double seconds, double level = 0.5) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(32767 * level * std::sin(2 * M_PI * hz * i / 44100.0));
    return samples;
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo.
inline double rms(std::span<const float> stereo, int channel) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2, ++n)
        sum += double(stereo[i]) * stereo[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

inline float peak(std::span<const float> samples) {
    float top = 0;
    for (float s : samples)
        top = std::max(top, std::abs(s));
    return top;
}

// The largest jump between neighbouring frames of one channel: a click shows as a jump far
// above what the signal's own slope gives.
inline float largest_step(std::span<const float> stereo, int channel) {
    float top = 0;
    for (size_t i = static_cast<size_t>(channel) + 2; i < stereo.size(); i += 2)
        top = std::max(top, std::abs(stereo[i] - stereo[i - 2]));
    return top;
}

// The pitch of a mono signal in Hz between `low` and `high`, by autocorrelation: the shortest
// period that repeats nearly as well as the best one, so an engine whose firings alternate in
// strength is not heard an octave down.
inline double dominant_pitch(std::span<const float> mono, double low, double high,
                             int rate = 44100) {
    auto shortest = static_cast<size_t>(rate / high);
    auto longest = std::min(static_cast<size_t>(rate / low), mono.size() - 1);
    std::vector<double> scores(longest + 2, 0.0);
    for (size_t lag = shortest; lag <= longest; ++lag) {
        for (size_t i = 0; i + lag < mono.size(); ++i)
            scores[lag] += double(mono[i]) * mono[i + lag];
        scores[lag] /= static_cast<double>(mono.size() - lag);
    }
    double best = *std::max_element(scores.begin() + static_cast<long>(shortest), scores.end());
    for (size_t lag = shortest + 1; lag <= longest; ++lag) {
        bool crest = scores[lag] >= scores[lag - 1] && scores[lag] >= scores[lag + 1];
        if (crest && scores[lag] >= 0.8 * best)
            return rate / static_cast<double>(lag);
    }
    return 0.0;
}

}  // namespace lakerace::testing
