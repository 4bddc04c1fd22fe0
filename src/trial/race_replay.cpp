/*
 * Plays a recording back by moving the race's own cars and a separate camera. Replay notes what
 * was showing, hides it and resets the playback state; on_update then advances the replay clock,
 * has place_cars set the poses and the circuit progress, asks leader who is in front and lets
 * direct aim the camera. That order matters, since leader reads the progress place_cars has just
 * updated. ExitReplay puts back what Replay noted, so the two must stay matched.
 */
#include "trial/race_replay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace lakerace {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The chase view: this far behind the leader and above the road, looking at its roof.
constexpr float kChaseBack = 8.0f;
constexpr float kChaseUp = 3.2f;
constexpr float kLookUp = 0.8f;
constexpr float kChaseSmoothing = 5.0f;  // per second
// A trackside shot takes the camera point nearest to where the leader is heading, this far
// ahead of it, if one is within reach.
constexpr float kLeadAhead = 30.0f;
constexpr float kTracksideReach = 160.0f;

// Gives the rotation for a camera at `from` facing `at`. Points closer than 0.001 have no usable
// direction to normalize, so they give the identity rotation.
glm::quat looking(glm::vec3 from, glm::vec3 at) {
    const glm::vec3 look = at - from;
    if (glm::length(look) < 1e-3f)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // quatLookAt turns -Z toward the direction given; cameras look along their +Z.
    return glm::quatLookAt(-glm::normalize(look), kUp);
}

// Fills `out` and returns its address, or null for a track without samples. A time outside the
// track takes the nearer end: at 30 samples a second a race of 60.02 s has its last sample at
// 60.0, and the final frames hold that pose.
const Pose* pose_at_or_end(const PoseTrack& track, double seconds, Pose& out) {
    if (track.poses().empty())
        return nullptr;
    if (std::optional<Pose> pose = track.at(seconds))
        out = *pose;
    else
        out = seconds < track.first_seconds() ? track.poses().front() : track.poses().back();
    return &out;
}

}  // namespace

// Checks the recording and the circuit before touching the scene, so a press with nothing to play
// changes nothing.
void RaceReplay::Replay() {
    if (playing)
        return;
    RaceRecorder* recording = config_.component(recorder);
    WaypointCircuit* loop = config_.component(circuit);
    if (!recording || !loop || recording->duration() <= 0.0)
        return;
    route_ = loop->route();
    shown_before_.clear();
    for (const Handle<SceneObject>& object : hidden) {
        // An empty handle gets an entry as well, which keeps the indices in step with `hidden` for
        // ExitReplay.
        shown_before_.push_back(object && object->active_self());
        if (object)
            object->set_active(false);
    }
    undrawn_.clear();
    for (const Handle<SceneObject>& panel : panels) {
        if (panel)
            undraw(*panel);
    }
    drive_camera_before_ = driveCamera && driveCamera->active_self();
    if (driveCamera)
        driveCamera->set_active(false);
    if (!config_.set_active(replayCamera, true) || !config_.set_active(replayPanel, true))
        return;
    playing = true;
    seconds_ = 0.0;
    paused_ = false;
    speed_ = 1.0;
    // Opens on the chase view; as `shot` is -1, the first cut, at 5 s, looks for a trackside
    // point.
    shot = -1;
    shot_until_ = kShotSeconds;
    chase_at_.reset();
    // One entry per track, even an empty one, so that an index means the same car in the tracks,
    // `cars` and progress_.
    progress_.assign(recording->tracks().size(), {});
    for (size_t i = 0; i < progress_.size(); ++i) {
        if (!recording->tracks()[i].poses().empty())
            progress_[i].begin(route_, recording->tracks()[i].poses().front().position);
    }
    place_cars(0.0);
    show_labels();
}

void RaceReplay::on_update() {
    if (!playing)
        return;
    const RaceRecorder* recording = recorder.get();
    if (!recording)
        return ExitReplay();
    const double real = engine().time().real_delta();
    if (!paused_) {
        // Speed scales real time: at 2x a frame of 0.016 s moves the replay on by 0.032 s. The cap
        // makes the end test below hold exactly.
        seconds_ = std::min(seconds_ + real * speed_, recording->duration());
        // The replay holds its last frame at the end; Play starts it again.
        if (seconds_ >= recording->duration()) {
            paused_ = true;
            show_labels();
        }
    }
    replaySeconds = static_cast<float>(seconds_);
    place_cars(seconds_);
    // Passing 0 while paused stops the chase smoothing, so the camera holds still with the cars.
    direct(leader(), paused_ ? 0.0 : real);
}

// Also feeds progress_, so it must run before leader() in a frame. Cars that are gone or have no
// samples are passed over.
void RaceReplay::place_cars(double seconds) {
    const RaceRecorder* recording = recorder.get();
    if (!recording)
        return;
    for (size_t i = 0; i < recording->tracks().size() && i < recording->cars.size(); ++i) {
        SceneObject* car = recording->cars[i].get();
        Pose pose;
        if (!car || !pose_at_or_end(recording->tracks()[i], seconds, pose))
            continue;
        car->set_world_position(pose.position);
        car->set_world_rotation(pose.rotation);
        if (i < progress_.size())
            progress_[i].update(route_, pose.position);
    }
}

// Compares distance travelled, not place on the loop, so a car a lap ahead leads. The strict
// comparison gives a tie to the lower index.
int RaceReplay::leader() {
    const RaceRecorder* recording = recorder.get();
    int best = -1;
    float furthest = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; recording && i < progress_.size(); ++i) {
        if (recording->tracks()[i].poses().empty() || !recording->cars[i])
            continue;
        if (progress_[i].travelled() > furthest) {
            furthest = progress_[i].travelled();
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Cuts when due, then aims the camera at the leader. Cuts are timed on the replay's clock, so at
// double speed a 5 s shot lasts 2.5 real seconds.
void RaceReplay::direct(int leading, double delta) {
    SceneObject* camera = replayCamera.get();
    const RaceRecorder* recording = recorder.get();
    if (!camera || !recording || leading < 0)
        return;
    const SceneObject& car = *recording->cars[static_cast<size_t>(leading)];
    const glm::vec3 at = car.world_position();
    const glm::vec3 ahead = car.world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    if (seconds_ >= shot_until_) {
        shot_until_ = seconds_ + kShotSeconds;
        int nearest = -1;
        // Trackside points are searched only when coming from the chase view; after a trackside
        // shot `nearest` stays -1, so the chase view follows it. It also stays when no point is
        // within reach.
        if (shot < 0) {
            float closest = kTracksideReach;
            for (size_t i = 0; i < cameraPoints.size(); ++i) {
                const SceneObject* point = cameraPoints[i].get();
                // A missing point is given the current closest distance, which fails the strict
                // test below and so is never picked.
                const float distance =
                    point ? glm::distance(point->world_position(), at + ahead * kLeadAhead)
                          : closest;
                if (distance < closest) {
                    closest = distance;
                    nearest = static_cast<int>(i);
                }
            }
        }
        shot = nearest;
        // Makes the next chase shot start at its wanted place instead of gliding in from where the
        // last one ended.
        chase_at_.reset();
    }
    const glm::vec3 target = at + kUp * kLookUp;
    // If the chosen point has gone, the chase view below takes over.
    if (shot >= 0 && cameraPoints[static_cast<size_t>(shot)]) {
        const glm::vec3 from = cameraPoints[static_cast<size_t>(shot)]->world_position();
        camera->set_world_position(from);
        camera->set_world_rotation(looking(from, target));
        return;
    }
    const glm::vec3 wanted = at - ahead * kChaseBack + kUp * kChaseUp;
    // The exponential closes the same gap whatever the frame rate: one step of 0.02 s covers 1 -
    // exp(-0.1), about 9.5%, and two of 0.01 s cover the same. A delta of 0 gives a share of 0.
    const float share = 1.0f - std::exp(-kChaseSmoothing * static_cast<float>(delta));
    chase_at_ = chase_at_ ? glm::mix(*chase_at_, wanted, share) : wanted;
    camera->set_world_position(*chase_at_);
    camera->set_world_rotation(looking(*chase_at_, target));
}

void RaceReplay::TogglePause() {
    if (!playing)
        return;
    const RaceRecorder* recording = recorder.get();
    if (paused_ && recording && seconds_ >= recording->duration()) {
        // From the top again.
        seconds_ = 0.0;
        // The cars jump back to the start, so the shot and the progress are reset as Replay does;
        // otherwise the old cut time and distances would carry over.
        shot = -1;
        shot_until_ = kShotSeconds;
        for (size_t i = 0; i < progress_.size(); ++i) {
            if (!recording->tracks()[i].poses().empty())
                progress_[i].begin(route_, recording->tracks()[i].poses().front().position);
        }
    }
    paused_ = !paused_;
    show_labels();
}

// Touches only the replay clock's rate; the camera smoothing goes on in real time.
void RaceReplay::ToggleSpeed() {
    speed_ = speed_ > 1.0 ? 1.0 : 2.0;
    show_labels();
}

void RaceReplay::ExitReplay() {
    if (!playing)
        return;
    playing = false;
    // The cars stand where the race left them, as the panels expect.
    if (const RaceRecorder* recording = recorder.get())
        place_cars(recording->duration());
    // Restores the noted state instead of simply showing everything, so what was hidden before the
    // replay stays hidden.
    for (size_t i = 0; i < hidden.size() && i < shown_before_.size(); ++i) {
        if (hidden[i])
            hidden[i]->set_active(shown_before_[i]);
    }
    for (const Handle<Component>& component : undrawn_) {
        if (component)
            component->set_enabled(true);
    }
    undrawn_.clear();
    (void)config_.set_active(replayPanel, false);
    (void)config_.set_active(replayCamera, false);
    if (driveCamera)
        driveCamera->set_active(drive_camera_before_);
}

void RaceReplay::undraw(SceneObject& object) {
    for (const auto& component : object.components()) {
        Component* drawn = component.get();
        const bool drawing = dynamic_cast<UiImage*>(drawn) || dynamic_cast<TextLabel*>(drawn) ||
                             dynamic_cast<UiButton*>(drawn);
        // Only components that are on are switched off and noted, so ExitReplay does not enable
        // one that was already off.
        if (drawing && drawn->enabled()) {
            drawn->set_enabled(false);
            undrawn_.emplace_back(*drawn);
        }
    }
    for (SceneObject* child : object.live_children())
        undraw(*child);
}

// The labels name what the next press does, not the current state: at double speed the text is
// "1x".
void RaceReplay::show_labels() {
    if (TextLabel* text = pauseText.get())
        text->text = paused_ ? "Play" : "Pause";
    if (TextLabel* text = speedText.get())
        text->text = speed_ > 1.0 ? "1x" : "2x";
}

}  // namespace lakerace
