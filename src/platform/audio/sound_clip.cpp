/*
 * Turns the bytes of a whole sound file into one block of interleaved float samples.
 * decode_sound() looks at the leading tag and hands the data to the WAV chunk walker or to
 * stb_vorbis. Both paths check the channel count and the length before they allocate the samples,
 * and both report a problem by returning a text instead of a clip.
 */
#include "platform/audio/sound_clip.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fmt/format.h>
// The decoder itself is in Debian's libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace lakerace {

namespace {

constexpr size_t kWavHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;

// Puts the bytes together lowest first, as WAV stores them, so the result does not depend on the
// host's byte order or on alignment: 44 AC 00 00 gives 44100.
uint32_t read_u32(const std::byte* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t read_u16(const std::byte* p) {
    return static_cast<uint16_t>(static_cast<uint16_t>(p[0]) | static_cast<uint16_t>(p[1]) << 8);
}

// The length is checked before the comparison, so data too short for the tag simply does not
// match.
bool starts_with(std::span<const std::byte> data, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return data.size() >= at + n && std::memcmp(data.data() + at, tag, n) == 0;
}

// Walks the chunks in file order and returns at the first data chunk. Chunks of other kinds are
// skipped by their size.
std::variant<SoundClip, std::string> decode_wav(std::span<const std::byte> data) {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    size_t at = kWavHeaderBytes;
    while (at + kChunkHeaderBytes <= data.size()) {
        uint32_t size = read_u32(data.data() + at + 4);
        size_t body = at + kChunkHeaderBytes;
        // The loop condition guarantees that `body` is at most data.size(), so this subtraction
        // cannot wrap, whereas adding a huge `size` to `body` could on a 32-bit size_t.
        if (size > data.size() - body)
            return std::string("a WAV chunk runs past the end of the file");
        if (starts_with(data, at, "fmt ")) {
            if (size < 16)
                return std::string("the WAV format chunk is too short");
            if (read_u16(data.data() + body) != 1)
                return std::string("only PCM WAV files are supported");
            channels = read_u16(data.data() + body + 2);
            rate = static_cast<int>(read_u32(data.data() + body + 4));
            bits = read_u16(data.data() + body + 14);
        } else if (starts_with(data, at, "data")) {
            // With no format chunk before the data, channels is still 0 and the file is refused
            // here; this also keeps the divisions below from dividing by zero.
            if (channels < 1 || channels > 2 || rate < 8000 || rate > 192000)
                return std::string(
                    "the WAV file needs a format chunk of 1 or 2 channels at 8 "
                    "to 192 kHz before its data");
            if (bits != 8 && bits != 16)
                return fmt::format("{}-bit WAV samples are not supported (8 or 16)", bits);
            size_t count = size / static_cast<size_t>(bits / 8);
            // Drops a trailing partial frame: 10 bytes of 16-bit stereo are 5 samples, of which 4
            // are kept as 2 frames.
            count -= count % static_cast<size_t>(channels);
            if (count / static_cast<size_t>(channels) > kMaxSoundFrames)
                return std::string("the clip is longer than ten minutes");
            SoundClip clip{.channels = channels, .rate = rate, .samples = {}};
            clip.samples.resize(count);
            const std::byte* p = data.data() + body;
            // 8-bit WAV samples are unsigned around 128, so 0 becomes -1 and 255 about 0.992;
            // 16-bit ones are signed, so -32768 becomes -1.
            for (size_t i = 0; i < count; ++i) {
                clip.samples[i] =
                    bits == 8
                        ? (static_cast<float>(p[i]) - 128.0f) / 128.0f
                        : static_cast<float>(static_cast<int16_t>(read_u16(p + 2 * i))) / 32768.0f;
            }
            return clip;
        }
        // Chunks are padded to an even length and the pad byte is not counted in `size`: a 5-byte
        // chunk moves `at` on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1u);
    }
    return std::string("the WAV file has no data chunk");
}

std::variant<SoundClip, std::string> decode_ogg(std::span<const std::byte> data) {
    int error = 0;
    // The unique_ptr closes the decoder on every return below.
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> vorbis(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(data.data()),
                               static_cast<int>(data.size()), &error, nullptr),
        &stb_vorbis_close);
    if (!vorbis)
        return fmt::format("not a readable OGG Vorbis stream (decoder error {})", error);
    stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > 2)
        return fmt::format("{} channels; a clip has 1 or 2", info.channels);
    unsigned frames = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (frames == 0 || frames > kMaxSoundFrames)
        return std::string("the clip is empty or longer than ten minutes");
    SoundClip clip{
        .channels = info.channels, .rate = static_cast<int>(info.sample_rate), .samples = {}};
    clip.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(info.channels));
    int got = stb_vorbis_get_samples_float_interleaved(
        vorbis.get(), info.channels, clip.samples.data(), static_cast<int>(clip.samples.size()));
    if (got <= 0)
        return std::string("the OGG Vorbis stream has no decodable audio");
    // `got` counts frames, not samples, and can be less than the length the stream declared; the
    // unfilled tail is cut off so that it does not play as silence.
    clip.samples.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
    return clip;
}

}  // namespace

bool is_ogg_vorbis(std::span<const std::byte> data) {
    return starts_with(data, 0, "OggS");
}

std::variant<SoundClip, std::string> decode_sound(std::span<const std::byte> data) {
    // stb_vorbis takes the length as an int, so this limit must come before the cast in
    // decode_ogg().
    if (data.size() > static_cast<size_t>(INT32_MAX))
        return std::string("the file is too large for a sound clip");
    if (starts_with(data, 0, "RIFF") && starts_with(data, 8, "WAVE"))
        return decode_wav(data);
    if (is_ogg_vorbis(data))
        return decode_ogg(data);
    return std::string("neither a WAV nor an OGG Vorbis file");
}

}  // namespace lakerace
