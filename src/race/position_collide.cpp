/*
 * Counts a racer's pass over this checkpoint in the shared session and moves the racer's rescue
 * point along with it. The entering object is matched by exact name to one of four counters, and
 * in_turn compares that counter with this checkpoint's index among its siblings before it is
 * raised. The order of the children under the parent is therefore the lap order.
 */
#include "race/position_collide.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/vehicle/car_rescue.h"
#include "state/game_session.h"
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
    GameSession& session = GameSession::of(*this);
    struct Racer {
        std::string_view name;
        int* count;
        std::string_view log_line;
    };
    const Racer racers[] = {{object_name::kPlayerCar, &session.player_passes, "P"},
                            {object_name::kComputerCars[0], &session.rival_passes[0], "C1"},
                            {object_name::kComputerCars[1], &session.rival_passes[1], "C2"},
                            {object_name::kComputerCars[2], &session.rival_passes[2], "C3"}};
    for (const Racer& racer : racers) {
        if (entering.name() != racer.name)
            continue;
        if (!in_turn(*racer.count))
            return;
        ++*racer.count;
        session.passes_counted = 1;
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
    // Other children of the set must go first, as they would shift the indices and enlarge the
    // modulus.
    std::erase_if(checkpoints, [](const SceneObject* child) {
        return !child->get_component<PositionCollide>();
    });
    const auto here = std::find(checkpoints.begin(), checkpoints.end(), &object());
    // Returning here also keeps the modulo below from dividing by zero.
    if (checkpoints.empty() || here == checkpoints.end())
        return true;
    // With 4 checkpoints and a count of 5, 5 % 4 is 1, so the second child is due.
    return count % static_cast<int>(checkpoints.size()) == here - checkpoints.begin();
}

}  // namespace lakerace
