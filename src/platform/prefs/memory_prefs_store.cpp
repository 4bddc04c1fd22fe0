/*
 * Keeps one int-or-float variant per key in a single map, so setting either type replaces whatever
 * the key held. Lookups never insert, so reading a missing key does not make has_key true.
 */
#include "platform/prefs/memory_prefs_store.h"

namespace lakerace {

int MemoryPrefsStore::get_int(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return 0;
    }
    // Null when the key holds a float: after set_float("a", 2.5f), get_int("a") gives 0, not 2.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

float MemoryPrefsStore::get_float(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return 0.0f;
    }
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : 0.0f;
}

void MemoryPrefsStore::set_int(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

void MemoryPrefsStore::set_float(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}

bool MemoryPrefsStore::has_key(std::string_view key) const {
    return values_.contains(key);
}

}  // namespace lakerace
