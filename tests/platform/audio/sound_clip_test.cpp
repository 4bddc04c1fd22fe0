// Decoding clips: WAV samples come out exact, and broken or foreign files say what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/audio/sound_clip.h"
#include "sound_test_support.h"

namespace lakerace {
namespace {

// Feeds decode_sound files made in memory and checks both outcomes of the variant it returns: a
// clip with exact samples, or a text that gives the reason for refusal. The broken files are
// either plain text turned into bytes or a valid WAV with one thing spoiled.
std::vector<std::byte> bytes_of(std::string_view text) {
    // The length comes from the view and not from a terminator, so the zero byte inside the "OggS"
    // case survives.
    auto span = std::as_bytes(std::span(text.data(), text.size()));
    return {span.begin(), span.end()};
}

TEST(SoundClipTest, StereoWavDecodesToItsSamplesInterleaved) {
    std::vector<std::byte> file = testing::wav_file({16384, -16384, 32767, 0}, 2, 22050);
    auto decoded = decode_sound(file);
    // The error text is fetched only when the assertion fails, which is when the variant holds a
    // string.
    ASSERT_TRUE(std::holds_alternative<SoundClip>(decoded)) << std::get<std::string>(decoded);
    const SoundClip& clip = std::get<SoundClip>(decoded);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.rate, 22050);
    EXPECT_EQ(clip.frames(), 2u);
    // Samples are divided by 32768, so 16384 gives exactly 0.5 and the largest value stays just
    // below 1. These quotients are exact in a float, so plain equality works.
    EXPECT_EQ(clip.samples, (std::vector<float>{0.5f, -0.5f, 32767 / 32768.0f, 0.0f}));
}

TEST(SoundClipTest, BrokenFilesAreRefusedWithTheReason) {
    std::vector<std::byte> wav = testing::wav_file(testing::tone(440, 0.01));
    // The header takes 44 bytes, so 16 of the 882 data bytes remain while the header still
    // promises them all.
    std::vector<std::byte> truncated(wav.begin(), wav.begin() + 60);
    std::vector<std::byte> three_channels = wav;
    // Byte 22 is the low byte of the channel count, after 12 bytes of RIFF header, 8 of chunk
    // header and 2 of format.
    three_channels[22] = std::byte{3};
    struct Case {
        const char* name;
        std::vector<std::byte> data;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"empty", {}, "neither a WAV nor an OGG"},
        {"text", bytes_of("hello world"), "neither a WAV nor an OGG"},
        {"cut short", truncated, "runs past the end"},
        {"three channels", three_channels, "1 or 2 channels"},
        {"ogg header only", bytes_of(std::string_view("OggS\0\2garbage", 14)),
         "not a readable OGG Vorbis stream"},
    };
    for (const Case& c : cases) {
        auto decoded = decode_sound(c.data);
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.name;
        EXPECT_NE(std::get<std::string>(decoded).find(c.reason), std::string::npos)
            << c.name << ": " << std::get<std::string>(decoded);
    }
}

}  // namespace
}  // namespace lakerace
