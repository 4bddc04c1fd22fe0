// Records a championship race for its replay: from the go (the first frame `startGate` shows)
// every car of `cars` that races has its pose kept on a pose track, in memory only, until the
// race stops (game time stands still under the finish panels). A six-lap race of four cars
// costs about a megabyte.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "trial/pose_track.h"

namespace lakerace {

class RaceRecorder : public Component {
  public:
    // The player's car first, then the computer cars.
    std::vector<Handle<SceneObject>> cars;
    Handle<SceneObject> startGate;

    // One track per element of `cars`; empty for a car that did not race.
    const std::vector<PoseTrack>& tracks() const { return tracks_; }
    // Seconds of race recorded.
    double duration() const { return seconds_; }
    // The bytes the recording holds.
    size_t bytes() const;

    // One frame of the race, `delta` game seconds after the last: for the component's own frame
    // step and for the bench.
    void record(double delta);

  protected:
    void on_update() override;

  private:
    bool started_ = false;
    double seconds_ = 0.0;
    std::vector<PoseTrack> tracks_;
};

}  // namespace lakerace
