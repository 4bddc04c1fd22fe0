// The garage's two ways back to the menu: confirming the car (the menu then opens on mode
// selection) and going back (the menu opens on its title panel). The game session's
// `menu_opens_on_modes` (content's class-wide `garageCarSelect`) tells the menu which it was.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class BackButtons : public Component {
  public:
    // Confirm: the menu will open on mode selection.
    void carSelect();
    // Back: leaves the flag as it is, which is 0 while the garage is open.
    void BacktoLoading();

  protected:
    // Clearing the flag here makes a plain back always land on the title panel, even after a
    // next-level return from the race set it.
    void on_start() override;
};

}  // namespace lakerace
