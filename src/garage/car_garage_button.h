// The garage's car carousel: the cars of its list shown one at a time, stepped through with the
// left and right arrows and wrapping at both ends. The car on show is the car the next race uses,
// and each step raises the lock display's refresh flag for the car brought on show. It also shows
// the stored score.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "state/game_session.h"

namespace lakerace {

class CarGarageButton : public Component {
  public:
    void rightButtonClick();
    void LeftButtonClick();

    Handle<TextLabel> UserScore;
    // "Score" as read when the garage starts.
    float userscore = 0.0f;
    // The display object of each car, by index; authored with entry 0 shown, the rest hidden.
    // The garage has as many cars as it lists.
    std::vector<Handle<SceneObject>> car_Acceleration;

  protected:
    void on_start() override;

  private:
    // Moves the carousel by `step` (+1 right, -1 left).
    void step_car(int step);

    ConfigCheck config_check_{*this};
};

}  // namespace lakerace
