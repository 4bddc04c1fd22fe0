/*
 * Converts statuses to names and back by scanning one table, so both directions agree on the
 * listed values. The fallback text for other numbers is not in the table and does not convert
 * back: "DependencyStatus(7)" gives nullopt.
 */
#include "platform/analytics_sdk/dependency_status.h"

#include <array>
#include <utility>

#include <fmt/format.h>

namespace lakerace {

namespace {

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 3> kNames = {{
    {DependencyStatus::kAvailable, "Available"},
    {DependencyStatus::kMissingConfiguration, "MissingConfiguration"},
    {DependencyStatus::kUnwritableEventsDirectory, "UnwritableEventsDirectory"},
}};

}  // namespace

std::string dependency_status_name(DependencyStatus status) {
    for (const auto& [value, name] : kNames) {
        if (value == status)
            return std::string(name);
    }
    return fmt::format("DependencyStatus({})", static_cast<int>(status));
}

std::optional<DependencyStatus> dependency_status_from_name(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        if (known == name)
            return value;
    }
    return std::nullopt;
}

}  // namespace lakerace
