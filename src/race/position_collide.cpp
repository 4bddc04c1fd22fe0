#include "race/position_collide.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/vehicle/car_rescue.h"
#include "state/class_wide_fields.h"
#include "state/names.h"

namespace lakerace {

namespace {

// The car's rescue, on the counted collider or one of the objects it sits under.
CarRescue* rescue_of(SceneObject& collider) {
    for (SceneObject* at = &collider; at; at = at->parent()) {
        if (CarRescue* rescue = at->get_component<CarRescue>())
            return rescue;
    }
    return nullptr;
}

}  // namespace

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
        if (entering.name() != racer.name)
            continue;
        if (!in_turn(*racer.count))
            return;
        ++*racer.count;
        Counts::posFlag = 1;
        debug_log::info(racer.log_line);
        if (CarRescue* rescue = rescue_of(entering); rescue && rescuePoint)
            rescue->hold_point(*rescuePoint);
        return;
    }
}

bool PositionCollide::in_turn(int count) const {
    const SceneObject* set = object().parent();
    if (!set || count < 0)
        return true;
    std::vector<SceneObject*> checkpoints = set->live_children();
    std::erase_if(checkpoints, [](const SceneObject* child) {
        return !child->get_component<PositionCollide>();
    });
    const auto here = std::find(checkpoints.begin(), checkpoints.end(), &object());
    if (checkpoints.empty() || here == checkpoints.end())
        return true;
    return count % static_cast<int>(checkpoints.size()) == here - checkpoints.begin();
}

}  // namespace lakerace
