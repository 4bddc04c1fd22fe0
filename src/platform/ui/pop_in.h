// Makes a label arrive like a start sign: each time its object is switched on, the text starts
// `startScale` times its size and shrinks to it, then fades out over the last part of `seconds`,
// with the backdrop image on its object.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/ui_color.h"

namespace lakerace {

class PopIn : public Component {
  public:
    float seconds = 2.0f;
    float startScale = 1.8f;

    static constexpr double kShrinkSeconds = 0.3;
    static constexpr double kFadeShare = 0.4;  // of `seconds`, at the end

  protected:
    void on_activate() override;
    void on_update() override;

  private:
    void show(double age);

    bool captured_ = false;
    int base_size_ = 0;
    UiColor base_color_ = kWhite;
    UiColor backdrop_color_ = kWhite;
    double shown_at_ = 0.0;
};

}  // namespace lakerace
