/*
 * Ties the vehicle components and the members that content may set to text names in the type
 * registry. It runs as one chain per component: add() takes the type and its name, and the field()
 * calls after it pair a name with a pointer to a member. No component is created and no value is
 * set here; the defaults stay in the classes themselves.
 */
#include "platform/vehicle/vehicle_types.h"

#include "platform/vehicle/camera_path.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_rescue.h"
#include "platform/vehicle/car_sound.h"
#include "platform/vehicle/car_tuning.h"
#include "platform/vehicle/car_user_control.h"
#include "platform/vehicle/drive_camera.h"
#include "platform/vehicle/starting_grid.h"
#include "platform/vehicle/waypoint_circuit.h"

namespace lakerace {

// The text and the member pointer of an entry are independent, so the compiler does not notice a
// name paired with the wrong member of the same type. A member renamed in C++ can keep its old
// text, and content written with that text still matches.
void register_vehicle_types(TypeRegistry& registry) {
    registry.add<CarController>("CarController")
        .field("topSpeed", &CarController::topSpeed)
        .field("acceleration", &CarController::acceleration)
        .field("braking", &CarController::braking)
        .field("grip", &CarController::grip)
        .field("mass", &CarController::mass)
        .field("maxSteerAngle", &CarController::maxSteerAngle)
        .field("wheelRadius", &CarController::wheelRadius)
        .field("wheelBase", &CarController::wheelBase)
        .field("trackWidth", &CarController::trackWidth)
        .field("wheelHeight", &CarController::wheelHeight)
        .field("suspensionLength", &CarController::suspensionLength)
        .field("suspensionStiffness", &CarController::suspensionStiffness)
        .field("stabilityAssist", &CarController::stabilityAssist);
    // These five names also appear on CarController, but they belong to a separate type with its
    // own members, so a change to one list does not carry over to the other.
    registry.add<CarTuning>("CarTuning")
        .field("topSpeed", &CarTuning::topSpeed)
        .field("acceleration", &CarTuning::acceleration)
        .field("braking", &CarTuning::braking)
        .field("grip", &CarTuning::grip)
        .field("mass", &CarTuning::mass);
    registry.add<CarSound>("CarSound")
        .field("cylinders", &CarSound::cylinders)
        .field("idleRpm", &CarSound::idleRpm)
        .field("maxRpm", &CarSound::maxRpm)
        .field("exhaustNote", &CarSound::exhaustNote)
        .field("roughness", &CarSound::roughness)
        .field("brightness", &CarSound::brightness)
        .field("volume", &CarSound::volume)
        .field("squealClip", &CarSound::squealClip)
        .field("impactClip", &CarSound::impactClip);
    registry.add<CarUserControl>("CarUserControl").field("inputGate", &CarUserControl::inputGate);
    // The waypoints have no field because they are the object's children, taken in order; only the
    // road's width is set by name.
    registry.add<WaypointCircuit>("WaypointCircuit")
        .field("roadWidth", &WaypointCircuit::roadWidth);
    // Besides its fields this type registers an operation, which pairs a name with a method
    // instead of a data member, so Rescue can be reached by name too.
    registry.add<CarRescue>("CarRescue")
        .field("rescuePoints", &CarRescue::rescuePoints)
        .field("stuckSeconds", &CarRescue::stuckSeconds)
        .field("roofSeconds", &CarRescue::roofSeconds)
        .field("fadeSeconds", &CarRescue::fadeSeconds)
        .field("lowestHeight", &CarRescue::lowestHeight)
        .field("dropHeight", &CarRescue::dropHeight)
        .field("pointReach", &CarRescue::pointReach)
        .operation("Rescue", &CarRescue::Rescue);
    // Four of these names, paceFactor, cornerCaution, mistakeRate and catchUp, also appear on
    // DriverSkill, whose values describe the driver of one grid slot. The entries here are the
    // driver component's own members.
    registry.add<CarAIControl>("CarAIControl")
        .field("paceFactor", &CarAIControl::paceFactor)
        .field("lookAhead", &CarAIControl::lookAhead)
        .field("cornerCaution", &CarAIControl::cornerCaution)
        .field("mistakeRate", &CarAIControl::mistakeRate)
        .field("mistakeSeed", &CarAIControl::mistakeSeed)
        .field("runWideSide", &CarAIControl::runWideSide)
        .field("raceLaps", &CarAIControl::raceLaps)
        .field("player", &CarAIControl::player)
        .field("catchUp", &CarAIControl::catchUp)
        .field("lineShift", &CarAIControl::lineShift)
        .field("fullThrottle", &CarAIControl::fullThrottle);
    // The cars and slots lists are matched by position, front of the grid first, so content has to
    // keep both in the same order.
    registry.add<StartingGrid>("StartingGrid")
        .field("cars", &StartingGrid::cars)
        .field("slots", &StartingGrid::slots)
        .field("laps", &StartingGrid::laps)
        .field("player", &StartingGrid::player);
    // paceSpread is registered here and not on CarAIControl, because it describes how far a slot's
    // pace and cornering vary between races, not a pace to drive at.
    registry.add<DriverSkill>("DriverSkill")
        .field("paceFactor", &DriverSkill::paceFactor)
        .field("cornerCaution", &DriverSkill::cornerCaution)
        .field("mistakeRate", &DriverSkill::mistakeRate)
        .field("paceSpread", &DriverSkill::paceSpread)
        .field("catchUp", &DriverSkill::catchUp);
    registry.add<DriveCamera>("DriveCamera")
        .field("target", &DriveCamera::target)
        .field("distance", &DriveCamera::distance)
        .field("height", &DriveCamera::height)
        .field("lookHeight", &DriveCamera::lookHeight)
        .field("lookAhead", &DriveCamera::lookAhead)
        .field("smoothing", &DriveCamera::smoothing)
        .field("maxSwingLag", &DriveCamera::maxSwingLag)
        .field("maxRideLag", &DriveCamera::maxRideLag)
        .field("fieldOfView", &DriveCamera::fieldOfView)
        .field("speedWidening", &DriveCamera::speedWidening)
        .field("shakeFrom", &DriveCamera::shakeFrom)
        .field("shake", &DriveCamera::shake)
        .field("maxWidening", &DriveCamera::maxWidening)
        .field("restSwing", &DriveCamera::restSwing)
        .field("restDelay", &DriveCamera::restDelay);
    registry.add<CameraPath>("CameraPath")
        .field("points", &CameraPath::points)
        .field("relativeTo", &CameraPath::relativeTo)
        .field("duration", &CameraPath::duration)
        .field("fieldOfView", &CameraPath::fieldOfView);
}

}  // namespace lakerace
