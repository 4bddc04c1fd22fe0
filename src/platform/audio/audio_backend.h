// What plays the sound sources: the app provides one as a service (headless today, a sound
// device later); sources without one are silent.
#pragma once

namespace lakerace {

class AudioSource;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the source's clip from its beginning, again if it was already playing.
    virtual void play(AudioSource& source) = 0;
    virtual void stop(AudioSource& source) = 0;
    virtual bool playing(const AudioSource& source) const = 0;
};

}  // namespace lakerace
