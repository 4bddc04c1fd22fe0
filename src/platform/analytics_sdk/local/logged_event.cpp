/*
 * Parses a file line by line and keeps the objects that have all three string fields, ignoring
 * extra ones.
 */
#include "platform/analytics_sdk/local/logged_event.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace lakerace {

std::vector<LoggedEvent> read_logged_events(const std::filesystem::path& file) {
    std::vector<LoggedEvent> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, malformed text yields a discarded value, which the object test
        // below skips.
        nlohmann::json json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (!json.is_object())
            continue;
        // Points into json, so the result is valid only within this iteration; null when the key
        // is missing or not a string.
        auto text = [&](const char* key) -> const std::string* {
            auto it = json.find(key);
            return it != json.end() && it->is_string() ? it->get_ptr<const std::string*>()
                                                       : nullptr;
        };
        const std::string* timestamp = text("timestamp");
        const std::string* name = text("event");
        const std::string* session = text("session_id");
        if (timestamp && name && session)
            events.push_back({*timestamp, *name, *session});
    }
    return events;
}

}  // namespace lakerace
