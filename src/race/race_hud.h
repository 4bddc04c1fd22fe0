// The race's own read-outs beside the lap and place labels: the player's speed in km/h, the
// race time, the time of the current lap (the last lap once finished) and the best lap. The
// clock runs while `clockGate` is on show (the driving controls) and stops when any object of
// `finishShown` shows. Laps end as the lap label counts up; in free mode, which counts none,
// they end where the car crosses the start line of `circuit` after a lap driven forwards.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/waypoint_circuit.h"
#include "race/lap_times.h"
#include "race/start_line.h"

namespace lakerace {

class RaceHud : public Component {
  public:
    Handle<SceneObject> car;
    Handle<WaypointCircuit> circuit;
    Handle<SceneObject> clockGate;
    // The lap label the lap triggers write ("1", "2", ...).
    Handle<TextLabel> lapLabel;
    std::vector<Handle<SceneObject>> finishShown;
    Handle<TextLabel> speedText;
    Handle<TextLabel> raceTimeText;
    Handle<TextLabel> lapTimeText;
    Handle<TextLabel> bestLapText;

    const LapTimes& times() const { return times_; }

  protected:
    void on_start() override;
    void on_update() override;

  private:
    void read_lap();
    bool finish_on_show() const;
    void show(const Handle<TextLabel>& label, std::string_view field, const std::string& text);

    void time_free_laps();

    LapTimes times_;
    std::optional<StartLine> free_laps_;
    ConfigCheck config_{*this};
};

// The speed read-out, e.g. "87 km/h"; a car creeping slower than 1.5 km/h reads "0 km/h".
std::string format_speed(double metres_per_second);

}  // namespace lakerace
