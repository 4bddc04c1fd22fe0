// The garage's read-out of the car on show: its name and a bar per stat (top speed,
// acceleration, braking, grip), each as long as the car's value against the best of the four.
// It follows the carousel every frame. The race scene's generator writes the stats from the
// garage cars' tuning.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"

namespace lakerace {

class CarStats : public Component {
  public:
    std::vector<std::string> names;  // by garage car, like the carousel
    std::vector<float> topSpeed;     // m/s
    std::vector<float> acceleration;
    std::vector<float> braking;
    std::vector<float> grip;
    Handle<TextLabel> nameLabel;
    // The bars, in the order above; each UiLayout's width is set, up to `barLength`.
    std::vector<Handle<SceneObject>> bars;
    float barLength = 400.0f;

  protected:
    void on_update() override;

  private:
    int shown_ = -1;
};

}  // namespace lakerace
