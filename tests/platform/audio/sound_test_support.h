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
    constexpr size_t kHeaderBytes = 44;
    auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    // Sized once and filled in place: growing it insert by insert makes GCC 12 at -O3 warn of
    // a write past the end (-Wstringop-overflow) that cannot happen.
    std::vector<std::byte> out(kHeaderBytes + data_bytes);
    size_t at = 0;
    auto put = [&](const void* data, size_t n) {
        if (n > 0)
            std::memcpy(out.data() + at, data, n);
        at += n;
    };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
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

// The strongest frequency of a mono signal between `low` and `high` Hz, to half a hertz: the
// peak of its Hann-windowed spectrum, which for an engine is its firing frequency.
inline double dominant_pitch(std::span<const float> mono, double low, double high,
                             int rate = 44100) {
    std::vector<double> windowed(mono.size());
    for (size_t i = 0; i < mono.size(); ++i)
        windowed[i] = mono[i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / (mono.size() - 1)));
    double best_hz = low;
    double best_power = -1;
    for (double hz = low; hz <= high; hz += 0.5) {
        // Goertzel's recurrence: the power of one frequency.
        double coefficient = 2 * std::cos(2 * M_PI * hz / rate);
        double s1 = 0;
        double s2 = 0;
        for (double x : windowed) {
            double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        if (power > best_power) {
            best_power = power;
            best_hz = hz;
        }
    }
    return best_hz;
}

}  // namespace lakerace::testing
