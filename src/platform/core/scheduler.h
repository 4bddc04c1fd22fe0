// Scheduled named steps: a component's registered operation run after a delay in game time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class Scheduler {
  public:
    void schedule(Component& target, std::string operation, double due_game_time);
    // Runs, in due order, every step due by `game_time` whose component still exists. Steps
    // scheduled while these run wait at least until the next frame.
    void run_due(double game_time);
    // Steps waiting for `target` (any component when null), of `operation` (any when empty).
    size_t pending(const Component* target = nullptr, std::string_view operation = {}) const;
    void clear() { entries_.clear(); }

  private:
    struct Entry {
        Handle<Component> target;
        std::string operation;
        double due;
        uint64_t order;
    };
    std::vector<Entry> entries_;
    uint64_t next_order_ = 0;
};

}  // namespace lakerace
