/*
 * Compares each step's overlaps with those of the step before to find the pairs that are new, then
 * keeps the current set for the next call.
 */
#include "platform/physics/trigger_tracker.h"

#include <algorithm>

namespace lakerace {

std::vector<TriggerPair> TriggerTracker::update(std::vector<TriggerPair> touching,
                                                const std::function<bool(uint64_t)>& fresh) {
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    std::vector<TriggerPair> entries;
    for (const TriggerPair& pair : touching) {
        // The search needs inside_ sorted; forget only erases, which keeps the order.
        if (std::binary_search(inside_.begin(), inside_.end(), pair))
            continue;
        if (!fresh(pair.trigger) && !fresh(pair.collider))
            entries.push_back(pair);
    }
    // Pairs held back as fresh are stored too, so they stay silent until they part.
    inside_ = std::move(touching);
    return entries;
}

void TriggerTracker::forget(uint64_t id) {
    std::erase_if(inside_,
                  [id](const TriggerPair& p) { return p.trigger == id || p.collider == id; });
}

}  // namespace lakerace
