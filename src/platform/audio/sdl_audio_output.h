// The sound device: SDL's default audio output at 44.1 kHz stereo, filled from a mixer on SDL's
// audio thread for as long as this lives.
#pragma once

#include <cstdint>
#include <memory>

namespace lakerace {

class Mixer;

class SdlAudioOutput {
  public:
    // Nothing, after one log line, when the machine has no usable sound device: the game then
    // runs silent.
    static std::unique_ptr<SdlAudioOutput> open(std::shared_ptr<Mixer> mixer);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  private:
    SdlAudioOutput(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
    static void fill(void* self, uint8_t* stream, int bytes);

    std::shared_ptr<Mixer> mixer_;
    uint32_t device_ = 0;
};

}  // namespace lakerace
