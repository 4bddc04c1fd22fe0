/*
 * On activation, pairs cars with slots by index, moves each car to its slot at rest, then sets up
 * its computer driver if it has one. One seed is drawn per activation for the whole grid, and each
 * driver's variation comes from that seed and the slot's index, so a fixed seed repeats the same
 * setup.
 */
#include "platform/vehicle/starting_grid.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/race_seed.h"

namespace lakerace {

namespace {

// A driver's line lies up to this far either side of its racing line, race by race.
constexpr float kLineShift = 1.2f;  // m

// The factor on every skilled driver's pace at the player's difficulty.
float difficulty_pace(const Settings* settings) {
    switch (settings ? settings->difficulty : Difficulty::normal) {
        case Difficulty::easy:
            return kEasyPace;
        case Difficulty::hard:
            return kHardPace;
        default:
            return 1.0f;
    }
}

}  // namespace

void StartingGrid::on_activate() {
    const RaceSeed* seeds = engine().services().find<RaceSeed>();
    const std::uint32_t seed = seeds ? seeds->draw() : 0u;
    const float difficulty = difficulty_pace(engine().services().find<Settings>());
    if (cars.size() > slots.size()) {
        debug_log::info(
            fmt::format("StartingGrid on \"{}\": {} cars for {} slots; the cars "
                        "beyond the last slot stay where they are",
                        object().path(), cars.size(), slots.size()));
    }
    for (size_t i = 0; i < cars.size() && i < slots.size(); ++i) {
        SceneObject* car = cars[i].get();
        SceneObject* slot = slots[i].get();
        // A skipped pair still uses up its index, so later cars keep their slots and draws.
        if (!car || !slot)
            continue;
        car->set_world_position(slot->world_position());
        car->set_world_rotation(slot->world_rotation());
        if (RigidBody* body = car->get_component<RigidBody>()) {
            body->set_velocity(glm::vec3(0.0f));
            body->set_angular_velocity(glm::vec3(0.0f));
        }
        CarAIControl* driver = car->get_component<CarAIControl>();
        if (!driver)
            continue;
        // Set before the skill check: a driver on a slot without DriverSkill gets the lap count
        // but keeps its other values.
        driver->raceLaps = laps;
        if (const DriverSkill* skill = slot->get_component<DriverSkill>()) {
            // Either way from 0, each quantity of each slot its own draw.
            auto varied = [&](std::uint32_t quantity) {
                // Slot i owns streams 4i to 4i + 3: slot 2 draws 8, 9 and 10, and slot 3 starts at
                // 12. A quantity above 3 would repeat the next slot's draws.
                return 2.0f * seeded_unit(seed, static_cast<std::uint32_t>(i) * 4u + quantity) -
                       1.0f;
            };
            // At normal difficulty, a pace of 0.9 with spread 0.1 and a draw of 0.5 gives 0.9 * 1
            // * 1.05 = 0.945.
            driver->paceFactor =
                skill->paceFactor * difficulty * (1.0f + skill->paceSpread * varied(0));
            driver->cornerCaution = std::clamp(
                skill->cornerCaution * (1.0f + skill->paceSpread * varied(1)), 0.0f, 0.95f);
            driver->lineShift = kLineShift * varied(2);
            // XOR with the index gives each slot a different seed within one race.
            driver->mistakeSeed = static_cast<int>(seed ^ static_cast<std::uint32_t>(i));
            driver->mistakeRate = skill->mistakeRate;
            driver->catchUp = skill->catchUp;
            driver->player = player;
        }
    }
}

}  // namespace lakerace
