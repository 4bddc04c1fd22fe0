/*
 * Connects a mixer to SDL's default output by a pull callback. open() builds the object and calls
 * start(), which gives SDL a raw pointer to it; from then on SDL's audio thread calls fill(), and
 * the mixer renders straight into SDL's buffer. If start() returns a reason, the object is dropped
 * and the caller gets null.
 */
#include "platform/audio/sdl_audio_output.h"

#include <span>
#include <string>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/stderr_to_log.h"

namespace lakerace {

namespace {

// Frames per device buffer: about 23 ms, short enough that sounds start with the picture.
constexpr int kBufferFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::shared_ptr<Mixer> mixer,
                                                     std::ostream& terminal) {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(std::move(mixer)));
    std::string reason;
    {
        // Sound systems talk on stderr when they find no card; the log keeps what they say.
        StderrToLog quiet("sound: ");
        reason = output->start();
    }
    if (reason.empty())
        return output;
    const std::string line = fmt::format("lakerace: {}; playing silent", reason);
    debug_log::info(line);
    terminal << line << "\n";
    return nullptr;
}

std::string SdlAudioOutput::start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fmt::format("no sound ({})", SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The final 0 allows no changes to the wanted format, so SDL converts for the hardware and
    // fill() can count on stereo floats at Mixer::kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        std::string reason = fmt::format("no sound device ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    // SDL opens devices paused; the callback begins only with this call.
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0)
        return;
    // Closing waits for a running callback to end, so fill() cannot touch mixer_ once the members
    // are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::fill(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // `bytes` counts both channels: 1024 stereo frames are 8192 bytes, hence 2048 floats.
    std::span<float> samples(reinterpret_cast<float*>(stream),
                             static_cast<size_t>(bytes) / sizeof(float));
    output->mixer_->render(samples);
}

}  // namespace lakerace
