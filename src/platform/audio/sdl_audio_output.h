// The sound device: SDL's default audio output at 44.1 kHz stereo, filled from a mixer on SDL's
// audio thread for as long as this lives.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace lakerace {

class Mixer;

class SdlAudioOutput {
  public:
    // Nothing when the machine has no usable sound device: the game then runs silent, after one
    // line saying so on `terminal` and in the log. What the sound system prints on the way (its
    // complaints of a missing card) goes to the log, not the terminal.
    static std::unique_ptr<SdlAudioOutput> open(std::shared_ptr<Mixer> mixer,
                                                std::ostream& terminal);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  private:
    SdlAudioOutput(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
    // Opens and starts the device; why not, when it cannot.
    std::string start();
    static void fill(void* self, uint8_t* stream, int bytes);

    std::shared_ptr<Mixer> mixer_;
    uint32_t device_ = 0;
};

}  // namespace lakerace
