// The game session: what the game carries from screen to screen for one run of the program,
// from the car picked in the garage to the checkpoints of the race under way. The engine's
// services keep one (`GameSession::of`); a fresh engine starts a fresh one, all zero. Content
// and scripts see its variables as the class-wide fields of the types that use them
// (`GameManager::level1Count`, `CarGarageButton::car_number`...), bound to them once where the
// types are registered.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <vector>

namespace lakerace {

class Component;
class Services;

struct GameSession {
    // Championship levels that always have a checkpoint count, whatever the level table.
    static constexpr int kNamedLevels = 6;
    static constexpr size_t kRivals = 3;

    static GameSession& of(Services& services);
    // The session of the engine `component` runs in.
    static GameSession& of(const Component& component);

    // The race being run: the stored "Mode" and "Level", read once for each scene loaded, by
    // the first of its components to ask.
    struct Race {
        int mode = 0;
        int level = 0;
    };
    const Race& race(const Component& asking);

    // The player's checkpoint entries in this race, element L-1 for championship level L.
    std::vector<int> level_checkpoints = std::vector<int>(kNamedLevels);
    // 1: the player crossed the finish and the win has not been processed yet.
    int finish_pending = 0;
    // The counter of championship level `level`; nullptr for a level without one.
    int* checkpoints_of(int level);
    // Gives every level of a table of `levels` a counter (levels 1 to 6 always have one).
    void count_levels(int levels);

    // Position checkpoints passed in this race by the player and by computer cars 1 to 3.
    int player_passes = 0;
    std::array<int, kRivals> rival_passes{};
    // 1 once any pass of this race has been counted.
    int passes_counted = 0;
    int player_place = 0;

    // The garage: the index of the car on show, and the car the player races with (an index
    // of a garage car; anything else picks the first).
    int car_on_show = 0;
    int chosen_car = 0;
    // The chosen car among `cars` garage cars: the first when the choice is none of them.
    size_t garage_car(size_t cars) const;
    // One-shot requests to refresh the garage's lock display for a car, by index.
    bool& lock_refresh(size_t car);
    // One past the highest car a refresh was ever asked for.
    size_t lock_refresh_count() const { return lock_refreshes_.size(); }
    void clear_lock_refreshes();

    // Nonzero: the menu opens on mode selection.
    int menu_opens_on_modes = 0;
    // One-shot request to show the ring pickup effect.
    int ring_effect = 0;
    // The race music switches: at most one of the three groups plays.
    bool early_levels_music = false;
    bool late_levels_music = false;
    bool free_drive_music = false;

  private:
    Race race_;
    // The scene load `race_` was read for; none yet.
    size_t race_read_at_ = 0;
    // A deque, so a reference to one request stays good as more cars are added.
    std::deque<bool> lock_refreshes_;
};

}  // namespace lakerace
