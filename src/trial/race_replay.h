// The replay of the race just driven, offered by the finish panels: the recorded cars drive the
// race again from the go while a TV-style director cuts every few seconds between the chase
// view behind the leading car and the trackside camera point nearest to where the leader is
// heading. It runs in real time under the stopped game (the finish panels stop game time), with
// pause, double speed and exit; on exit the cars stand where the race left them and the panel
// is back.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/circuit_progress.h"
#include "platform/vehicle/waypoint_circuit.h"
#include "trial/race_recorder.h"

namespace lakerace {

class RaceReplay : public Component {
  public:
    // Seconds each camera shot lasts.
    static constexpr double kShotSeconds = 5.0;

    Handle<RaceRecorder> recorder;
    // The loop the leader is found on.
    Handle<WaypointCircuit> circuit;
    // The trackside camera points; each looks at the leader while it is the shot.
    std::vector<Handle<SceneObject>> cameraPoints;
    // The camera the replay moves, shown only while it plays, and the race's own, hidden then.
    Handle<SceneObject> replayCamera;
    Handle<SceneObject> driveCamera;
    // What the replay hides while it plays (the HUD), shown again after as it was.
    std::vector<Handle<SceneObject>> hidden;
    // Panels that stay up under the replay but are not drawn and take no presses while it
    // plays: the finish panels, whose own components (the level-win ad placement) would run
    // again if they were hidden and shown.
    std::vector<Handle<SceneObject>> panels;
    Handle<SceneObject> replayPanel;
    Handle<TextLabel> pauseText;
    Handle<TextLabel> speedText;

    // Read-outs for scripts: whether it plays, the replay's time, and the shot (-1 the chase
    // view, else the camera point's index).
    bool playing = false;
    float replaySeconds = 0.0f;
    int shot = -1;

    void Replay();
    void TogglePause();
    void ToggleSpeed();
    void ExitReplay();

  protected:
    void on_update() override;

  private:
    // Puts every recorded car at its pose `seconds` into the race.
    void place_cars(double seconds);
    // The car furthest round the circuit now; -1 without one.
    int leader();
    void direct(int leader, double delta);
    void show_labels();
    // Switches off the images, labels and buttons of `object` and below that are on.
    void undraw(SceneObject& object);

    double seconds_ = 0.0;
    bool paused_ = false;
    double speed_ = 1.0;
    double shot_until_ = 0.0;
    CircuitRoute route_;
    std::vector<CircuitProgress> progress_;
    std::vector<bool> shown_before_;
    // The drawing and button components of `panels` the replay switched off.
    std::vector<Handle<Component>> undrawn_;
    bool drive_camera_before_ = false;
    std::optional<glm::vec3> chase_at_;
    ConfigCheck config_{*this};
};

}  // namespace lakerace
