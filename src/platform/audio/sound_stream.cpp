/*
 * Decodes an OGG Vorbis file through a sliding window of frames. sample() asks reach() to bring a
 * frame into buffer_, which holds count_ frames starting at frame first_ of the track, and then
 * reads it at its offset from first_. The decoder always stands just after the window, so first_,
 * count_ and the decoder position must change together.
 */
#include "platform/audio/sound_stream.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio/sound_clip.h"

namespace lakerace {

std::variant<std::unique_ptr<SoundStream>, std::string> SoundStream::open(
    std::shared_ptr<const std::vector<std::byte>> file) {
    if (!file || file->size() > static_cast<size_t>(INT32_MAX))
        return std::string("the file is too large for a sound clip");
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(file->data()),
                               static_cast<int>(file->size()), &error, nullptr);
    if (!vorbis)
        return fmt::format("not a readable OGG Vorbis stream (decoder error {})", error);
    // The stream owns the decoder from here on, so the refusals below close it through the
    // destructor.
    std::unique_ptr<SoundStream> stream(new SoundStream(std::move(file), vorbis));
    if (stream->channels_ < 1 || stream->channels_ > 2)
        return fmt::format("{} channels; a clip has 1 or 2", stream->channels_);
    if (stream->frames_ == 0 || stream->frames_ > kMaxSoundFrames)
        return std::string("the clip is empty or longer than ten minutes");
    return stream;
}

// Runs before open() has checked the channel count, hence the clamp on the buffer size. stb_vorbis
// reads from the file's memory without copying it, so file_ must be held for as long as vorbis_ is
// open.
SoundStream::SoundStream(std::shared_ptr<const std::vector<std::byte>> file, stb_vorbis* vorbis)
    : file_(std::move(file)), vorbis_(vorbis) {
    stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
    channels_ = info.channels;
    rate_ = static_cast<int>(info.sample_rate);
    frames_ = stb_vorbis_stream_length_in_samples(vorbis_);
    buffer_.resize(kBufferFrames * static_cast<size_t>(std::clamp(channels_, 1, 2)));
}

SoundStream::~SoundStream() {
    stb_vorbis_close(vorbis_);
}

bool SoundStream::reach(size_t frame) {
    // A frame already dropped can only be had by decoding again from the start, which makes a jump
    // back to a late frame costly.
    if (frame < first_) {
        stb_vorbis_seek_start(vorbis_);
        first_ = 0;
        count_ = 0;
    }
    const auto channels = static_cast<size_t>(channels_);
    while (frame >= first_ + count_) {
        // Keep the frames from the one before `frame` on (interpolation reads it too); none, if
        // they lie beyond the buffer.
        const size_t keep = std::max(frame > 0 ? frame - 1 : 0, first_);
        // With first_ 0, count_ 4096 and frame 4096, keep and done are 4095: one frame moves to
        // the front, first_ becomes 4095, and 4095 frames of room are left. A full buffer thus
        // always gains room before the next decode.
        const size_t done = std::min(keep, first_ + count_) - first_;
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(done * channels),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(count_ * channels),
                  buffer_.begin());
        first_ += done;
        count_ -= done;
        int got = stb_vorbis_get_samples_float_interleaved(
            vorbis_, channels_, buffer_.data() + count_ * channels,
            static_cast<int>((kBufferFrames - count_) * channels));
        if (got <= 0)
            return false;
        count_ += static_cast<size_t>(got);
    }
    return true;
}

float SoundStream::sample(size_t frame, int channel) {
    if (!reach(frame))
        return 0.0f;
    // Mono has only channel 0, so a request for channel 1 falls back to it.
    const int c = std::min(channel, channels_ - 1);
    return buffer_[(frame - first_) * static_cast<size_t>(channels_) + static_cast<size_t>(c)];
}

}  // namespace lakerace
