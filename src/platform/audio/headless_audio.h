// An audio backend with no sound device: it records which sources are playing, how often each
// was started and with what settings, for tests, scripts and headless runs. Without clip
// lengths it cannot tell when a clip that does not loop ends, so such a source counts as
// playing until it is stopped.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/handle.h"

namespace lakerace {

class HeadlessAudio final : public AudioBackend {
  public:
    struct Playing {
        std::string object_path;
        std::string clip;
        float volume;
        bool loop;
        int starts;  // times started from the beginning so far
    };

    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    bool playing(const AudioSource& source) const override;
    void play_effect(const SoundEffect& effect) override;
    // Held sounds (engines, tyres) are not recorded: they follow the cars, not the content.
    void hold(const Component&, int, const HeldSound&) override {}

    // The sources playing now, in the order they were first started, with their current
    // settings.
    std::vector<Playing> now_playing() const;
    // The clips of the effects played so far, in order.
    const std::vector<std::string>& effects() const { return effects_; }

  private:
    struct Entry {
        Handle<AudioSource> source;
        int starts;
        bool playing;
    };
    Entry* find(const AudioSource& source);
    std::vector<Entry> entries_;
    std::vector<std::string> effects_;
};

}  // namespace lakerace
