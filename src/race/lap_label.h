// The lap label triggers `Lap1` to `Lap6`: when the player's car passes, each writes its own lap
// number into its label, next to the total lap count the race set-up wrote.
#pragma once

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"

namespace lakerace {

// What the six triggers share; content knows `lapText` as "lap1Text" to "lap6Text".
class LapLabelTrigger : public Component {
  public:
    Handle<TextLabel> lapText;

  protected:
    explicit LapLabelTrigger(int number) : number_(number) {}
    void on_trigger_enter(SceneObject& entering) override;

  private:
    int number_;
    ConfigCheck config_{*this};
};

template <int Number>
class LapLabel final : public LapLabelTrigger {
  public:
    static constexpr int kNumber = Number;
    LapLabel() : LapLabelTrigger(Number) {}
};

using Lap1 = LapLabel<1>;
using Lap2 = LapLabel<2>;
using Lap3 = LapLabel<3>;
using Lap4 = LapLabel<4>;
using Lap5 = LapLabel<5>;
using Lap6 = LapLabel<6>;

}  // namespace lakerace
