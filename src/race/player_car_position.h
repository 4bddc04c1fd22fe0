// Clears the player's place field when the race starts; the place itself is shown by the
// ranking's markers and label.
#pragma once

#include "platform/core/component.h"
#include "state/game_session.h"

namespace lakerace {

class PlayerCarPosition : public Component {
  protected:
    void on_start() override { GameSession::of(*this).player_place = 0; }
};

}  // namespace lakerace
