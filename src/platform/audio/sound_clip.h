// A decoded sound clip: float samples in -1..1, interleaved when stereo, at the clip's own rate.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace lakerace {

// Clips longer than this are refused rather than decoded or streamed: ten minutes at 48 kHz.
constexpr size_t kMaxSoundFrames = size_t{10} * 60 * 48000;

struct SoundClip {
    int channels = 1;  // 1 or 2
    int rate = 44100;  // frames per second
    std::vector<float> samples;

    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// Whether `data` begins as an OGG file does.
bool is_ogg_vorbis(std::span<const std::byte> data);

// Decodes a RIFF WAV (8- or 16-bit PCM, mono or stereo) or an OGG Vorbis file, told apart by
// their first bytes; a string says what is wrong with anything else.
std::variant<SoundClip, std::string> decode_sound(std::span<const std::byte> data);

}  // namespace lakerace
