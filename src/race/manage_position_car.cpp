#include "race/manage_position_car.h"

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

void ManagePositionCar::on_start() {
    posFlag = 0;
    playerCount = 0;
    Car1Count = 0;
    Car2Count = 0;
    Car3Count = 0;
    for (size_t i = 0; i < playerCarPosition.size(); ++i) {
        if (!config_.set_element_active(Car1Position, i, "Car1Position", false) ||
            !config_.set_element_active(Car2Position, i, "Car2Position", false) ||
            !config_.set_element_active(Car3Position, i, "Car3Position", false) ||
            !config_.set_element_active(playerCarPosition, i, "playerCarPosition", false))
            return;
    }
    levelselect = engine().services().get<PrefsStore>().get_int(prefs_key::kLevel);

    // The grid in place order of the level: car 1 leads the short races, car 2 the full ones.
    struct GridPlace {
        std::vector<Handle<SceneObject>>* markers;
        const char* field;
        int place;
    };
    std::vector<GridPlace> grid;
    if (levelselect == 1) {
        grid = {{&Car1Position, "Car1Position", 1}, {&playerCarPosition, "playerCarPosition", 2}};
    } else if (levelselect == 2) {
        grid = {{&Car1Position, "Car1Position", 1},
                {&Car3Position, "Car3Position", 2},
                {&playerCarPosition, "playerCarPosition", 3}};
    } else if (levelselect >= 3) {
        grid = {{&Car1Position, "Car1Position", 2},
                {&Car2Position, "Car2Position", 1},
                {&Car3Position, "Car3Position", 3},
                {&playerCarPosition, "playerCarPosition", 4}};
    }
    for (const GridPlace& entry : grid) {
        if (!config_.set_element_active(*entry.markers, static_cast<size_t>(entry.place - 1),
                                        entry.field, true))
            return;
    }
}

size_t ManagePositionCar::ranked_racers(std::array<Racer, 4>& racers) {
    const Racer player{&playerCount, &Playerarray, &playerCarPosition, "playerCarPosition", true};
    const Racer car1{&Car1Count, &Car1array, &Car1Position, "Car1Position", false};
    const Racer car2{&Car2Count, &Car2array, &Car2Position, "Car2Position", false};
    const Racer car3{&Car3Count, &Car3array, &Car3Position, "Car3Position", false};
    if (levelselect == 1) {
        racers = {player, car1};
        return 2;
    }
    if (levelselect == 2) {
        racers = {player, car1, car3};
        return 3;
    }
    if (levelselect >= 3) {
        racers = {player, car1, car2, car3};
        return 4;
    }
    return 0;
}

void ManagePositionCar::on_update() {
    if (posFlag != 1)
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

    // Level 1 has two places, so only its first two markers take part.
    const size_t marker_count = levelselect == 1 ? 2 : 4;
    for (size_t i = 0; i < count; ++i) {
        const int own = *racers[i].count;
        int ahead = 0;
        bool tied = false;
        for (size_t j = 0; j < count; ++j) {
            if (j == i)
                continue;
            tied = tied || *racers[j].count == own;
            ahead += *racers[j].count > own ? 1 : 0;
        }
        // Equal counts never decide a place: a tied racer keeps what it shows.
        if (tied)
            continue;
        const int place = ahead + 1;
        if (!show_place(racers[i], place, marker_count))
            return;
        if (racers[i].player) {
            TextLabel* label = config_.component(curentposition, "curentposition");
            if (!label)
                return;
            label->text = std::to_string(place);
        }
    }
}

bool ManagePositionCar::show_place(const Racer& racer, int place, size_t marker_count) {
    for (size_t element = 0; element < marker_count; ++element) {
        const bool shown = element == static_cast<size_t>(place - 1);
        if (!config_.set_element_active(*racer.markers, element, racer.markers_field, shown))
            return false;
    }
    return true;
}

}  // namespace lakerace
