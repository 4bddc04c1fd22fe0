// The garage's best times for the car on show: its best time-trial lap and its best lap in a
// championship race (with the level), each a line, or a dash before it has one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"

namespace lakerace {

class GarageBests : public Component {
  public:
    Handle<TextLabel> trialText;
    Handle<TextLabel> raceText;
    // The championship's number of levels, whose bests are looked through.
    int levels = 6;

  protected:
    void on_update() override;

  private:
    void show(int car);

    int shown_car_ = -1;
    ConfigCheck config_{*this};
};

}  // namespace lakerace
