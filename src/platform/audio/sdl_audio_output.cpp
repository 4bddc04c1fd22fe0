/*
 * Opens SDL's audio device and pulls sound from a shared mixer into it. open() hands SDL the
 * object's own address, and SDL passes that back to fill() on the audio thread for each buffer, so
 * the object must stay where it is until its destructor closes the device.
 */
#include "platform/audio/sdl_audio_output.h"

#include <span>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace lakerace {

namespace {

// Frames per device buffer: about 23 ms, short enough that sounds start with the picture.
constexpr int kBufferFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::shared_ptr<Mixer> mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debug_log::info(fmt::format("lakerace: no sound ({}); playing silent", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(std::move(mixer)));
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::fill;
    want.userdata = output.get();
    SDL_AudioSpec got{};
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (output->device_ == 0) {
        debug_log::info(
            fmt::format("lakerace: no sound device ({}); playing silent", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; fill() first runs after this, when device_ is already set.
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing ends the callbacks while mixer_ is still alive.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::fill(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // SDL counts bytes: a full buffer of 1024 stereo frames is 8192 bytes, or 2048 floats.
    std::span<float> samples(reinterpret_cast<float*>(stream),
                             static_cast<size_t>(bytes) / sizeof(float));
    output->mixer_->render(samples);
}

}  // namespace lakerace
