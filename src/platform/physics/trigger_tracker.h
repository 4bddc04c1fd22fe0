// Turns the overlaps found after each physics step into trigger entries: a pair counts once
// when it starts overlapping, and again only after it has stopped and started again. A pair
// that already overlaps when the trigger or the collider has just joined the world (a car
// placed in a trigger at scene start, a checkpoint re-armed around a car) is no entry.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

namespace lakerace {

struct TriggerPair {
    uint64_t trigger = 0;   // the trigger collider's physics id
    uint64_t collider = 0;  // the entering collider's physics id

    friend auto operator<=>(const TriggerPair&, const TriggerPair&) = default;
};

class TriggerTracker {
  public:
    // `touching`: every pair overlapping after this step, in any order, repeats allowed.
    // `fresh(id)`: whether that collider joined the world since the previous step. Returns the
    // entries, sorted by trigger then collider.
    std::vector<TriggerPair> update(std::vector<TriggerPair> touching,
                                    const std::function<bool(uint64_t)>& fresh);
    // The collider left the world: its overlaps end without an entry.
    void forget(uint64_t id);
    const std::vector<TriggerPair>& inside() const { return inside_; }

  private:
    std::vector<TriggerPair> inside_;  // sorted
};

}  // namespace lakerace
