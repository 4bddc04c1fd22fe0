/*
 * Runs through cars and slots in step, by index, once at each activation, copying the slot's pose
 * to the car and its skill to the driver.
 */
#include "platform/vehicle/starting_grid.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_ai_control.h"

namespace lakerace {

void StartingGrid::on_activate() {
    if (cars.size() > slots.size()) {
        debug_log::info(
            fmt::format("StartingGrid on \"{}\": {} cars for {} slots; the cars "
                        "beyond the last slot stay where they are",
                        object().path(), cars.size(), slots.size()));
    }
    for (size_t i = 0; i < cars.size() && i < slots.size(); ++i) {
        SceneObject* car = cars[i].get();
        SceneObject* slot = slots[i].get();
        // An empty handle on either side skips that pair alone; the cars after it still take the
        // slot of their own index.
        if (!car || !slot)
            continue;
        car->set_world_position(slot->world_position());
        car->set_world_rotation(slot->world_rotation());
        if (RigidBody* body = car->get_component<RigidBody>()) {
            // Moving the object leaves the body's motion as it was, so both velocities are cleared
            // to keep it from rolling off its slot.
            body->set_velocity(glm::vec3(0.0f));
            body->set_angular_velocity(glm::vec3(0.0f));
        }
        CarAIControl* driver = car->get_component<CarAIControl>();
        if (!driver)
            continue;
        driver->raceLaps = laps;
        // A slot without a skill leaves the driver's own tuning and player untouched.
        if (const DriverSkill* skill = slot->get_component<DriverSkill>()) {
            driver->paceFactor = skill->paceFactor;
            driver->cornerCaution = skill->cornerCaution;
            driver->mistakeRate = skill->mistakeRate;
            driver->catchUp = skill->catchUp;
            driver->playerReaction = skill->playerReaction;
            driver->player = player;
        }
    }
}

}  // namespace lakerace
