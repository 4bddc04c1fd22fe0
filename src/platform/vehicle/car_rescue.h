// Puts a car that cannot race on back on the track: one in the water, below the world, on its
// roof or side, or stuck against something for `stuckSeconds`, and the player's car when the
// player asks (the DriveInput's rescue press). The car goes to the last rescue point it passed,
// facing along the track, stopped, after a fade out; then the view fades in again. Rescue
// points are the children of `rescuePoints`, in lap order, each facing along the track; they
// lie clear of every trigger. A race that counts the car's progress itself holds the point
// instead (hold_point): from then on the car goes back to the point the race last gave, however
// it crossed the points' lines.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class CarController;

class CarRescue final : public Component {
  public:
    Handle<SceneObject> rescuePoints;
    float stuckSeconds = 3.0f;    // pressing on below 1 m/s this long is stuck
    float roofSeconds = 1.0f;     // on its roof or side this long
    float fadeSeconds = 0.4f;     // each way: the fade out before the move, the fade in after
    float lowestHeight = -20.0f;  // below this the car has left the world
    float dropHeight = 1.0f;      // the car is put this far above the point
    float pointReach = 25.0f;     // a point's line counts as crossed this far either side of it

    // Starts a rescue now unless one is under way or the car is held still by the race.
    void Rescue();
    // The same, with the reason the log gives.
    void rescue_for(const char* reason);
    // How far the view has faded to black for the rescue: 0 clear to 1 black.
    float fade() const { return fade_; }
    // From now on the car is put back at `point`, one of the rescue points, until the next hold;
    // another object is ignored.
    void hold_point(const SceneObject& point);
    // The rescue point the car last passed (or was held at), -1 before there is one.
    int last_point() const { return last_; }
    // Rescues completed since the car started.
    int rescues() const { return rescues_; }

  protected:
    void on_start() override;
    void on_update() override;

  private:
    enum class Phase { kDriving, kFadingOut, kFadingIn };

    // Why the car needs a rescue now; nullptr when it does not.
    const char* trouble(const CarController& car, double dt);
    bool asked_by_player();
    // The rescue points: the live children of rescuePoints, read again only once the scene tree
    // has changed.
    const std::vector<SceneObject*>& points();
    void follow_points();
    void move_to_last_point();

    Phase phase_ = Phase::kDriving;
    float fade_ = 0.0f;
    int last_ = -1;
    bool held_ = false;  // the race holds the point: the car's own passes move it no more
    int rescues_ = 0;
    double stuck_for_ = 0.0;
    double tipped_for_ = 0.0;
    bool asking_ = false;      // the player's press was down last frame
    const char* reason_ = "";  // why the rescue under way started
    std::vector<SceneObject*> points_;
    const SceneObject* points_of_ = nullptr;  // the rescuePoints they were read from
    uint64_t points_read_at_ = 0;             // SceneObject::hierarchy_changes() then
    size_t points_children_ = 0;              // and its number of children
};

}  // namespace lakerace
