// Writes a finish panel (level complete or failed) while it shows: the finishing order with
// each racer's colour, time and gap to the winner, the player's laps with the best marked, the
// score this race earned and the total, and what the win unlocked.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "race/race_results.h"
#include "race/race_score.h"

namespace lakerace {

class ResultsPanel : public Component {
  public:
    Handle<RaceResults> results;
    Handle<RaceScore> score;
    // Row i for place i + 1: an object with the TextLabels "Place", "Name", "Time" and "Gap"
    // and the UiImage "Swatch" as children. Rows beyond the racers hide.
    std::vector<Handle<SceneObject>> rows;
    // One label per lap driven; the rest hide.
    std::vector<Handle<TextLabel>> lapRows;
    Handle<TextLabel> scoreText;
    // Empty on a panel that has nothing to unlock (the failed panel).
    Handle<TextLabel> unlockText;
    UiColor bestLapColor = {1.0f, 0.85f, 0.1f, 1.0f};

  protected:
    // Written as the panel shows, so its first frame is complete, and again every frame after.
    void on_activate() override { write(); }
    void on_update() override { write(); }

  private:
    void write();
    void write_rows(const std::vector<RaceResults::Racer>& order);
    void write_laps(const LapTimes& times);
    void write_score();
    void write_unlocks(const RaceResults& race);
    TextLabel* row_label(SceneObject& row, const char* child);

    ConfigCheck config_{*this};
};

// "1st", "2nd", "3rd", "4th", ...
std::string place_name(int place);

}  // namespace lakerace
