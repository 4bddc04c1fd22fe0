// The three level music switches `firstthreelevelSound`, `fourSixLevelSound` and
// `FreeModeSound`: every frame, paused or not, each turns the sound source on its own object on
// while its class-wide flag is true and off while it is false. The race controller writes the
// flags; the switches never do.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "state/class_wide_fields.h"

namespace lakerace {

template <class Fields, const bool* Flag>
class LevelMusicSwitch final : public Component, public Fields {
  protected:
    void on_update() override {
        AudioSource* source = this->object().template get_component<AudioSource>();
        if (!source) {
            config_.report("sound source", "is missing on this object");
            return;
        }
        // Enabling plays the clip, disabling stops it; asking for the state it has is no change.
        source->set_enabled(*Flag);
    }

  private:
    ConfigCheck config_{*this};
};

using firstthreelevelSound =
    LevelMusicSwitch<firstthreelevelSoundFields, &firstthreelevelSoundFields::frstthreelevelStatus>;
using fourSixLevelSound =
    LevelMusicSwitch<fourSixLevelSoundFields, &fourSixLevelSoundFields::fourSixlevelStatus>;
using FreeModeSound =
    LevelMusicSwitch<FreeModeSoundFields, &FreeModeSoundFields::FreeModeSoundStatus>;

}  // namespace lakerace
