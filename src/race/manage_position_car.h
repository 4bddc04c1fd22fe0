// The race position display: builds the starting grid of the level's racers and, from the
// first counted pass on, ranks them every frame by their position checkpoint counts, showing
// each racer's place marker and the player's place as a digit. Racers with equal counts are
// placed by how far along the level's circuit each is; without their cars or the circuit a
// tied racer keeps what it shows.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/circuit_route.h"
#include "platform/vehicle/waypoint_circuit.h"
#include "state/game_session.h"

namespace lakerace {

class LevelRow;

class ManagePositionCar : public Component {
  public:
    // Counts are ranked only below this; a count that reaches it freezes the display.
    static constexpr int kHistoryLength = 1000;
    using History = std::array<int, kHistoryLength>;

    Handle<TextLabel> curentposition;
    // Place markers, element i shown for place i + 1.
    std::vector<Handle<SceneObject>> Car1Position;
    std::vector<Handle<SceneObject>> Car2Position;
    std::vector<Handle<SceneObject>> Car3Position;
    std::vector<Handle<SceneObject>> playerCarPosition;
    // Element c is set to c once a racer's count has been c in a ranking frame.
    History Car1array{};
    History Car2array{};
    History Car3array{};
    History Playerarray{};
    int levelselect = 0;
    // The championship's levels, element L-1 for level L: objects that carry the LevelRow
    // whose rivals are ranked and whose grid order the display starts from.
    std::vector<Handle<SceneObject>> levelRows;
    // The racers' cars (the player, then car 1 to 3) and each level's circuit (element L-1 for
    // level L), which place racers with equal counts.
    std::vector<Handle<SceneObject>> racers;
    std::vector<Handle<WaypointCircuit>> circuits;
    // Shown once the player has finished (the win banner). A racer that has finished keeps the
    // place it finished in: the first to finish is first whatever happens after.
    Handle<SceneObject> playerFinished;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    struct Racer {
        const int* count;
        History* history;
        std::vector<Handle<SceneObject>>* markers;
        bool player;
        int id;  // 0 the player, 1 to 3 car N
    };
    // The racer with grid id `id`: 0 the player, 1 to 3 car N.
    Racer racer_of(int id);
    // The position checkpoint counts of this race.
    GameSession& passes() const { return GameSession::of(*this); }
    // The racers ranked in `levelselect`'s race, player first; returns how many.
    size_t ranked_racers(std::array<Racer, 4>& racers);
    // Shows marker `place` - 1 of `racer` among its first `marker_count`; false on a gap.
    bool show_place(const Racer& racer, int place, size_t marker_count);
    // Where racer `id` is along the level's circuit, or -1 when that cannot be told.
    float distance_along(int id);
    // Whether racer `a`, `a_at` along the circuit, is ahead of racer `b` with the same count; side
    // by side, the one listed first is.
    bool ahead_on_circuit(float a_at, float b_at, bool a_listed_first) const;

    // Notes the racers among `racers` (count of them) that finished since the last frame.
    void note_finishes(const std::array<Racer, 4>& racers, size_t count);
    bool finished(int id) const;

    const LevelRow* row_ = nullptr;  // the level's row, once found at start
    // Racer ids in the order they finished.
    std::vector<int> finish_order_;
    CircuitRoute route_;                 // the level's circuit, once found at start
    std::array<float, 4> last_along_{};  // each racer's last place on it; -1 not yet placed
    ConfigCheck config_{*this};
};

}  // namespace lakerace
