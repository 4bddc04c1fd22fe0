// The three level music switches `firstthreelevelSound`, `fourSixLevelSound` and
// `FreeModeSound`: every frame, paused or not, each turns the sound source on its own object on
// while its music flag of the game session is true and off while it is false. The race
// controller writes the flags; the switches never do.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "state/game_session.h"

namespace lakerace {

template <bool GameSession::*Flag>
class LevelMusicSwitch final : public Component {
  protected:
    void on_update() override {
        AudioSource* source = this->object().template get_component<AudioSource>();
        if (!source) {
            config_.report("sound source", "is missing on this object");
            return;
        }
        // Enabling plays the clip, disabling stops it; asking for the state it has is no change.
        source->set_enabled(GameSession::of(*this).*Flag);
    }

  private:
    ConfigCheck config_{*this};
};

using firstthreelevelSound = LevelMusicSwitch<&GameSession::early_levels_music>;
using fourSixLevelSound = LevelMusicSwitch<&GameSession::late_levels_music>;
using FreeModeSound = LevelMusicSwitch<&GameSession::free_drive_music>;

}  // namespace lakerace
