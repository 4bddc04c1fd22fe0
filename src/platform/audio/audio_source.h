// A sound source on an object: a clip under content/assets/, its volume, whether it loops,
// whether it is music (the music volume, and a crossfade as it starts and stops) and whether it
// sounds from its object's place in the world (and holds while game time stands still).
// Enabling the source (or activating its object) starts the clip from its beginning; disabling
// it stops it.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"

namespace lakerace {

class AudioBackend;

class AudioSource : public Component {
  public:
    // Starts the clip from its beginning; nothing while the source is not running or has no
    // clip.
    void Play();
    void Stop();
    bool is_playing() const;

    SoundRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool music = false;
    bool spatial = false;

  protected:
    void on_activate() override { Play(); }
    void on_deactivate() override { Stop(); }

  private:
    AudioBackend* backend() const;
};

}  // namespace lakerace
