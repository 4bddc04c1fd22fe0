// What both cross-promotion panels do with their list of promoted games: show one entry after
// another, 3 s of real time each, wrapping round, and open the store page of the one on show.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/device/device_services.h"
#include "platform/device/store_link.h"

namespace lakerace {

// Seconds of real time each promoted game stays on show.
inline constexpr double kPromotionSeconds = 3.0;

// The entry at `cpcount`, or nullptr after logging what is wrong with the panel's list.
template <class Entry>
Entry* promoted_entry(const Component& panel, const std::vector<Handle<Entry>>& entries,
                      int cpcount) {
    if (entries.empty()) {
        debug_log::warning(fmt::format("{} on \"{}\": the list of promoted games is empty",
                                       panel.type_name(), panel.object().path()));
        return nullptr;
    }
    if (cpcount < 0 || static_cast<size_t>(cpcount) >= entries.size() || !entries[cpcount]) {
        debug_log::warning(fmt::format("{} on \"{}\": promoted game {} is missing",
                                       panel.type_name(), panel.object().path(), cpcount));
        return nullptr;
    }
    return entries[cpcount].get();
}

// Shows `entries[cpcount]` through `show`, then the next every kPromotionSeconds, until the
// panel is deactivated. An empty list stops it at once.
template <class Entry, class Show>
Sequence rotate_promotions(const Component& panel, const std::vector<Handle<Entry>>& entries,
                           int& cpcount, Show show) {
    while (true) {
        Entry* entry = promoted_entry(panel, entries, cpcount);
        if (!entry)
            co_return;
        show(*entry);
        co_await wait_real(kPromotionSeconds);
        cpcount += 1;
        if (static_cast<size_t>(cpcount) > entries.size() - 1)
            cpcount = 0;
    }
}

// Opens the store page of the entry on show, on the panel's store host.
template <class Entry>
void open_promoted_game(Component& panel, const std::vector<Handle<Entry>>& entries, int cpcount,
                        const std::string& store_host) {
    Entry* entry = promoted_entry(panel, entries, cpcount);
    if (!entry)
        return;
    Status opened = open_store_page(panel.engine().services().get<DeviceServices>(), store_host,
                                    StorePage::kDetails, entry->gamelink);
    if (!opened.ok()) {
        debug_log::info(fmt::format("{} on \"{}\": {}", panel.type_name(), panel.object().path(),
                                    opened.message()));
    }
}

}  // namespace lakerace
