// Keeps a championship race's personal bests: once the race is over (the win banner or the
// failed panel shows) the player's best lap of it, and for a won race its time, are written for
// the level and garage car when they beat the bests kept, and the finish panels show the lap
// line ("New best lap 0:47.3", else "Best lap 0:46.9") and, when won, the race time's line.
#pragma once

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "race/race_hud.h"

namespace lakerace {

class RaceBests : public Component {
  public:
    // The race clock (the player's laps and race time).
    Handle<RaceHud> hud;
    Handle<SceneObject> gameWin;
    Handle<SceneObject> failedpanel;
    // The lines on the level complete panel and on the failed panel.
    Handle<TextLabel> wonLapText;
    Handle<TextLabel> wonRaceText;
    Handle<TextLabel> lostLapText;

    // What this race wrote: 1 when it set a new best lap, a new best race time.
    bool newBestLap = false;
    bool newBestRace = false;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    // Writes the bests and the lines; `won` adds the race time.
    void settle(bool won);

    int level_ = 0;
    int car_ = 0;
    bool settled_ = false;
    ConfigCheck config_{*this};
};

// "New best lap 0:47.3" when `is_new`, else "Best lap 0:46.9" for `best`; `what` is "lap" or
// "time".
std::string best_line(std::string_view what, bool is_new, double best);

}  // namespace lakerace
