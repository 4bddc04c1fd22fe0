// An OGG Vorbis file decoded as it plays, a block at a time into a small buffer, never whole:
// how music plays, as a track decoded whole takes tens of megabytes and tens of milliseconds.
// The encoded file is kept in memory (shared, so a track started again decodes the same bytes).
// Frames are asked for in order (the one before the last asked for is still at hand); asking for
// an earlier one starts decoding again from the top.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct stb_vorbis;

namespace lakerace {

class SoundStream {
  public:
    // Frames decoded ahead at most: about 90 ms at 44.1 kHz.
    static constexpr size_t kBufferFrames = 4096;

    // The stream of `file`, or what is wrong with it.
    static std::variant<std::unique_ptr<SoundStream>, std::string> open(
        std::shared_ptr<const std::vector<std::byte>> file);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    size_t frames() const { return frames_; }
    // The sample of `channel` (0 or 1; a mono stream gives its one channel for both) at `frame`,
    // 0 past the end of what decodes.
    float sample(size_t frame, int channel);

  private:
    SoundStream(std::shared_ptr<const std::vector<std::byte>> file, stb_vorbis* vorbis);
    // Decodes on until `frame` is in the buffer, dropping the frames before the one before it;
    // false past the end.
    bool reach(size_t frame);

    std::shared_ptr<const std::vector<std::byte>> file_;
    stb_vorbis* vorbis_;
    int channels_ = 1;
    int rate_ = 44100;
    size_t frames_ = 0;
    std::vector<float> buffer_;  // interleaved, frames first_ to first_ + count_
    size_t first_ = 0;
    size_t count_ = 0;
};

}  // namespace lakerace
