// The time trial, placed once in its own scene: the chosen garage car alone on the circuit,
// flying laps timed from the line with a split at each sector point, shown green where it
// gains on the car's best lap and red where it loses. The best lap of each car is kept as a
// personal best and as a ghost file, and the ghost drives it again, translucent and without
// colliders, from the moment the player crosses the line. Also the pause panel's actions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/circuit_progress.h"
#include "platform/vehicle/waypoint_circuit.h"
#include "trial/ghost_lap.h"
#include "trial/lap_clock.h"
#include "trial/pose_track.h"

namespace lakerace {

class TimeTrial : public Component {
  public:
    // Seconds a split or a new-best notice stays on show.
    static constexpr double kNoticeSeconds = 4.0;

    // The player's car, and its four garage bodies indexed like the garage: the chosen one is
    // shown.
    Handle<SceneObject> car;
    std::vector<Handle<SceneObject>> garageCars;
    // The loop the laps are measured on; it starts at the line.
    Handle<WaypointCircuit> circuit;
    // The sector points, as shares of the lap (0 to 1, ascending).
    std::vector<float> sectorPoints{1.0f / 3.0f, 2.0f / 3.0f};
    // The ghost's object, moved to the ghost's pose, and one body per garage car under it.
    Handle<SceneObject> ghost;
    std::vector<Handle<SceneObject>> ghostCars;
    Handle<SceneObject> gamecontrol;
    Handle<SceneObject> pausepanel;
    Handle<TextLabel> speedText;
    Handle<TextLabel> lapTimeText;
    Handle<TextLabel> lastLapText;
    Handle<TextLabel> bestLapText;
    Handle<TextLabel> splitText;
    Handle<TextLabel> noticeText;
    // Read-outs of the trial for scripts and tests: laps completed, the last lap and its splits.
    int lapsDone = 0;
    float lastLap = 0.0f;
    std::vector<float> lastSplits;
    // The latest split against the best lap's (negative: a gain); 0 without a best lap.
    float lastSplitGain = 0.0f;
    bool ghostShown = false;

    void pause();
    void resume();
    void restart();
    void mainmenu();

    // Seconds of trial driven (game time), for the ghost and the clock.
    double seconds() const { return seconds_; }
    // Seconds into the lap being driven; 0 before the car first crosses the line.
    double lap_seconds() const { return clock_ ? clock_->lap_seconds(seconds_) : 0.0; }
    const std::optional<GhostLap>& best_ghost() const { return ghost_lap_; }

  protected:
    void on_start() override;
    void on_update() override;

  private:
    int chosen_car() const;
    void show_car();
    void on_split(size_t split);
    void on_lap(double lap_seconds);
    void move_ghost();
    void write(const Handle<TextLabel>& label, std::string_view field, const std::string& text,
               std::optional<UiColor> color = std::nullopt);
    void leave_for(std::string_view scene);

    int car_ = 0;
    double seconds_ = 0.0;
    CircuitRoute route_;
    CircuitProgress progress_;
    std::optional<LapClock> clock_;
    PoseTrack track_;
    // The best lap kept before this one, and its ghost when there is one.
    std::optional<double> best_seconds_;
    std::optional<GhostLap> ghost_lap_;
    // When the split and notice labels go again.
    double split_until_ = 0.0;
    double notice_until_ = 0.0;
    ConfigCheck config_{*this};
};

// "+0.42" or "-0.31": a split's gain against the best, in hundredths.
std::string format_gain(double seconds);

}  // namespace lakerace
