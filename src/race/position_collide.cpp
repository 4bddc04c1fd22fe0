/*
 * Credits a pass to one racer when it enters a trigger that carries the position tag. The entering
 * object's name selects a shared counter, which goes up by one, and posFlag is set along with it;
 * an object with another name changes nothing.
 */
#include "race/position_collide.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "state/class_wide_fields.h"
#include "state/names.h"

namespace lakerace {

void PositionCollide::on_trigger_enter(SceneObject& entering) {
    if (object().tag() != tag::kPosition)
        return;
    using Counts = ManagePositionCarFields;
    struct Racer {
        std::string_view name;
        int* count;
        std::string_view log_line;
    };
    const Racer racers[] = {{object_name::kPlayerCar, &Counts::playerCount, "P"},
                            {object_name::kComputerCars[0], &Counts::Car1Count, "C1"},
                            {object_name::kComputerCars[1], &Counts::Car2Count, "C2"},
                            {object_name::kComputerCars[2], &Counts::Car3Count, "C3"}};
    for (const Racer& racer : racers) {
        if (entering.name() == racer.name) {
            // The table holds pointers to the counters, so this changes the shared count and not a
            // copy.
            ++*racer.count;
            Counts::posFlag = 1;
            debug_log::info(racer.log_line);
            return;
        }
    }
}

}  // namespace lakerace
