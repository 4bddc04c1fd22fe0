#include "race/manage_position_car.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/level_row.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

namespace {

// How far along the circuit from its last place a racer is looked for: well beyond a frame's
// travel, or a rescue's way back.
constexpr float kAlongWindow = 40.0f;

}  // namespace

void ManagePositionCar::on_start() {
    GameSession& session = GameSession::of(*this);
    session.passes_counted = 0;
    session.player_passes = 0;
    session.rival_passes = {};
    for (size_t i = 0; i < playerCarPosition.size(); ++i) {
        if (!config_.set_element_active(Car1Position, i, false) ||
            !config_.set_element_active(Car2Position, i, false) ||
            !config_.set_element_active(Car3Position, i, false) ||
            !config_.set_element_active(playerCarPosition, i, false))
            return;
    }
    levelselect = session.race(*this).level;
    row_ = find_level_row(config_, levelRows, "levelRows", levelselect);
    if (!row_)
        return;
    route_ = {};
    last_along_.fill(-1.0f);
    const auto element = static_cast<size_t>(levelselect - 1);
    if (element < circuits.size() && circuits[element])
        route_ = circuits[element]->route();

    // The grid in the row's place order.
    const std::vector<int>& grid = row_->gridOrder;
    for (size_t place = 0; place < grid.size(); ++place) {
        const Racer racer = racer_of(grid[place]);
        if (!config_.set_element_active(*racer.markers, place, true))
            return;
    }
}

ManagePositionCar::Racer ManagePositionCar::racer_of(int id) {
    switch (id) {
        case 1:
            return {&passes().rival_passes[0], &Car1array, &Car1Position, false, 1};
        case 2:
            return {&passes().rival_passes[1], &Car2array, &Car2Position, false, 2};
        case 3:
            return {&passes().rival_passes[2], &Car3array, &Car3Position, false, 3};
        default:
            return {&passes().player_passes, &Playerarray, &playerCarPosition, true, 0};
    }
}

size_t ManagePositionCar::ranked_racers(std::array<Racer, 4>& racers) {
    if (!row_)
        return 0;
    racers[0] = racer_of(0);
    size_t count = 1;
    for (int rival : row_->rivals)
        racers[count++] = racer_of(rival);
    return count;
}

void ManagePositionCar::on_update() {
    if (passes().passes_counted != 1)
        return;
    std::array<Racer, 4> racers{};
    const size_t count = ranked_racers(racers);

    // A count the history has no element for freezes the display in its last state.
    for (size_t i = 0; i < count; ++i) {
        if (*racers[i].count < 0 || *racers[i].count >= kHistoryLength)
            return;
    }
    for (size_t i = 0; i < count; ++i) {
        const int c = *racers[i].count;
        (*racers[i].history)[static_cast<size_t>(c)] = c;
    }

    note_finishes(racers, count);

    // Only racers level with another on counts need placing on the circuit.
    std::array<float, 4> along{};
    for (size_t i = 0; i < count; ++i) {
        along[i] = -1.0f;
        for (size_t j = 0; j < count; ++j) {
            if (j != i && *racers[j].count == *racers[i].count) {
                along[i] = distance_along(racers[i].id);
                break;
            }
        }
    }
    // Only the markers of the places the race has take part.
    const size_t marker_count = count;
    for (size_t i = 0; i < count; ++i) {
        const int own = *racers[i].count;
        // The finished are ahead of everyone still racing, in the order they finished.
        auto order = std::find(finish_order_.begin(), finish_order_.end(), racers[i].id);
        int ahead = static_cast<int>(order - finish_order_.begin());
        bool tied = false;
        for (size_t j = 0; j < count && order == finish_order_.end(); ++j) {
            if (j == i || finished(racers[j].id))
                continue;
            if (*racers[j].count != own) {
                ahead += *racers[j].count > own ? 1 : 0;
            } else if (along[i] < 0.0f || along[j] < 0.0f) {
                tied = true;
            } else {
                ahead += ahead_on_circuit(along[j], along[i], j < i) ? 1 : 0;
            }
        }
        // Equal counts the circuit cannot part never decide a place: the racer keeps what it
        // shows.
        if (tied)
            continue;
        const int place = ahead + 1;
        if (!show_place(racers[i], place, marker_count))
            return;
        if (racers[i].player) {
            TextLabel* label = config_.component(curentposition);
            if (!label)
                return;
            label->text = std::to_string(place);
        }
    }
}

bool ManagePositionCar::finished(int id) const {
    return std::find(finish_order_.begin(), finish_order_.end(), id) != finish_order_.end();
}

void ManagePositionCar::note_finishes(const std::array<Racer, 4>& ranked, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const int id = ranked[i].id;
        if (finished(id))
            continue;
        bool done = false;
        if (ranked[i].player) {
            done = playerFinished && playerFinished->active_in_hierarchy();
        } else if (const auto index = static_cast<size_t>(id); index < racers.size()) {
            const SceneObject* car = racers[index].get();
            const CarAIControl* driver = car ? car->get_component<CarAIControl>() : nullptr;
            done = driver && row_ && driver->lap_count() >= row_->laps;
        }
        if (done)
            finish_order_.push_back(id);
    }
}

float ManagePositionCar::distance_along(int id) {
    const auto index = static_cast<size_t>(id);
    if (!route_.valid() || index >= racers.size() || !racers[index])
        return -1.0f;
    // Looked for near where the racer was last placed, as a car follows its own stretch.
    float& last = last_along_[index];
    const glm::vec3 at = racers[index]->world_position();
    last =
        last < 0.0f ? route_.nearest_distance(at) : route_.nearest_distance(at, last, kAlongWindow);
    return last;
}

bool ManagePositionCar::ahead_on_circuit(float a_at, float b_at, bool a_listed_first) const {
    // Racers with the same count are within a stretch between two checkpoints: the shorter
    // way round the loop tells which is ahead.
    const float lead = route_.difference(b_at, a_at);
    return lead > 0.0f || (lead == 0.0f && a_listed_first);
}

bool ManagePositionCar::show_place(const Racer& racer, int place, size_t marker_count) {
    for (size_t element = 0; element < marker_count; ++element) {
        const bool shown = element == static_cast<size_t>(place - 1);
        if (!config_.set_element_active(*racer.markers, element, shown))
            return false;
    }
    return true;
}

}  // namespace lakerace
