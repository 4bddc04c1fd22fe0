// Streamed music: the game's own menu track streamed gives the samples it decodes to whole,
// in a buffer of a few thousand frames, starts again from the top when asked for an earlier
// frame, and plays through the mixer as the decoded clip does; a file that is no OGG Vorbis
// stream says why.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_stream.h"

namespace lakerace {
namespace {

std::shared_ptr<const std::vector<std::byte>> menu_music() {
    std::ifstream in(LAKERACE_TEST_MUSIC, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bytes = std::as_bytes(std::span(chars));
    return std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end());
}

std::unique_ptr<SoundStream> open_stream(std::shared_ptr<const std::vector<std::byte>> file) {
    auto opened = SoundStream::open(std::move(file));
    if (auto* problem = std::get_if<std::string>(&opened))
        ADD_FAILURE() << *problem;
    auto* stream = std::get_if<std::unique_ptr<SoundStream>>(&opened);
    return stream ? std::move(*stream) : nullptr;
}

class SoundStreamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(file_->empty()) << LAKERACE_TEST_MUSIC;
        auto decoded = decode_sound(*file_);
        ASSERT_TRUE(std::holds_alternative<SoundClip>(decoded)) << std::get<std::string>(decoded);
        whole_ = std::make_shared<const SoundClip>(std::get<SoundClip>(std::move(decoded)));
    }

    std::shared_ptr<const std::vector<std::byte>> file_ = menu_music();
    std::shared_ptr<const SoundClip> whole_;
};

TEST_F(SoundStreamTest, StreamedSamplesAreTheWholeDecodesAndAnEarlierFrameStartsAgain) {
    std::unique_ptr<SoundStream> stream = open_stream(file_);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->channels(), whole_->channels);
    EXPECT_EQ(stream->rate(), whole_->rate);
    ASSERT_EQ(stream->frames(), whole_->frames());
    auto expect_frame = [&](size_t frame) {
        for (int channel = 0; channel < 2; ++channel) {
            int c = std::min(channel, whole_->channels - 1);
            ASSERT_EQ(stream->sample(frame, channel),
                      whole_->samples[frame * static_cast<size_t>(whole_->channels) +
                                      static_cast<size_t>(c)])
                << "frame " << frame << " channel " << channel;
        }
    };
    // As the mixer reads: each frame, then the next, then that one again.
    for (size_t frame = 0; frame + 1 < stream->frames(); ++frame) {
        expect_frame(frame);
        expect_frame(frame + 1);
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_EQ(stream->sample(stream->frames() + 10, 0), 0.0f) << "past the end: silence";
    expect_frame(5000);
    expect_frame(12);
}

TEST_F(SoundStreamTest, AStreamPlaysThroughTheMixerAsTheDecodedClipDoes) {
    for (bool loop : {false, true}) {
        Mixer streamed;
        Mixer decoded;
        const Mixer::Mix mix{.gain = 0.5f, .pan = 0.3f, .pitch = 1.25f};
        ASSERT_NE(streamed.play(open_stream(file_), loop, mix, 0.1f), 0u);
        ASSERT_NE(decoded.play(whole_, loop, mix, 0.1f), 0u);
        std::vector<float> a(2048);
        std::vector<float> b(2048);
        const size_t blocks = whole_->frames() / 1024 + 10;  // past the end, or round the loop
        for (size_t block = 0; block < blocks; ++block) {
            streamed.render(a);
            decoded.render(b);
            for (size_t i = 0; i < a.size(); ++i)
                ASSERT_NEAR(a[i], b[i], 0.02f) << "loop " << loop << " block " << block;
        }
        EXPECT_EQ(streamed.voice_count(), decoded.voice_count()) << "loop " << loop;
    }
}

TEST_F(SoundStreamTest, AFileThatIsNoVorbisStreamIsRefusedWithTheReason) {
    auto cut = std::make_shared<const std::vector<std::byte>>(file_->begin(), file_->begin() + 40);
    auto opened = SoundStream::open(cut);
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_NE(std::get<std::string>(opened).find("not a readable OGG Vorbis stream"),
              std::string::npos)
        << std::get<std::string>(opened);
}

}  // namespace
}  // namespace lakerace
