// What a finished championship race earns: when the win banner first shows, the stored float
// "Score" grows by the points of the player's place, plus the points of each ring collected,
// all scaled up by the level. Points are content; free mode earns nothing.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"

namespace lakerace {

class RaceScore : public Component {
  public:
    Handle<SceneObject> gameWin;     // shown when the player finishes
    Handle<TextLabel> place;         // the player's place, "1" to "4"
    Handle<SceneObject> rings;       // the rings still to collect are its children
    std::vector<float> placePoints;  // for 1st, 2nd, ...; a place beyond the list earns none
    float ringPoints = 0.0f;
    float levelFactor = 0.0f;  // each level above the first adds this share of the points

    // The points this race added; 0 until it finished.
    float earned() const { return earned_; }

  protected:
    void on_start() override;
    void on_update() override;

  private:
    int level_ = 0;
    bool championship_ = false;
    size_t rings_at_start_ = 0;
    bool awarded_ = false;
    float earned_ = 0.0f;
    ConfigCheck config_{*this};
};

}  // namespace lakerace
