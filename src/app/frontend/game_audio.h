// The window game's sound: the mixer playing every source and effect through MixerAudio, heard
// from the camera the world is drawn from, on the sound device when there is one.
#pragma once

#include <memory>
#include <ostream>

#include "platform/audio/mixer.h"

namespace lakerace {

class Engine;
class MixerAudio;
class SdlAudioOutput;

class GameAudio {
  public:
    // Provides the backend to `engine`, which must outlive this; with `terminal`, plays it on
    // the sound device (none there: one line on `terminal` and in the log, silent).
    GameAudio(Engine& engine, std::ostream* terminal);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // After each engine frame: the camera's place, the volumes and the pause.
    void update();
    // What the device plays from; tests render it themselves.
    Mixer& mixer() { return *mixer_; }

  private:
    Engine& engine_;
    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<MixerAudio> audio_;
    std::unique_ptr<SdlAudioOutput> speakers_;
};

}  // namespace lakerace
