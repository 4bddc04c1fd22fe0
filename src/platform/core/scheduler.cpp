/*
 * Holds named operations until game time reaches them, then invokes them through the type
 * registry. Waiting steps keep a handle to their component, so steps of one destroyed in the
 * meantime are skipped when they fall due.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace lakerace {

void Scheduler::schedule(Component& target, std::string operation, double due_game_time) {
    entries_.push_back(
        {Handle<Component>(target), std::move(operation), due_game_time, next_order_++});
}

void Scheduler::run_due(double game_time) {
    std::vector<Entry> due;
    std::erase_if(entries_, [&](Entry& entry) {
        if (entry.due > game_time)
            return false;
        due.push_back(std::move(entry));
        return true;
    });
    // Equal due times fall back to scheduling order: (2.0, #5), (1.5, #7), (2.0, #3) run as #7,
    // #3, #5.
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Entry& entry : due) {
        // Looked up just before the call, since an earlier step of this batch may have destroyed
        // the target.
        Component* target = entry.target.get();
        if (!target)
            continue;
        Status status = type_registry().invoke(*target, entry.operation);
        if (!status.ok())
            debug_log::error(status.message());
    }
}

size_t Scheduler::pending(const Component* target, std::string_view operation) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        Component* c = e.target.get();
        return c && (!target || c == target) && (operation.empty() || e.operation == operation);
    }));
}

}  // namespace lakerace
