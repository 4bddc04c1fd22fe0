// The garage's two ways back to the menu: confirming the car (the menu then opens on mode
// selection) and going back (the menu opens on its title panel). Its class-wide
// `garageCarSelect` tells the menu which of the two it was.
#pragma once

#include "platform/core/component.h"
#include "state/class_wide_fields.h"

namespace lakerace {

class BackButtons : public Component, public BackButtonsFields {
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
