// The outcome of the analytics SDK's dependency check: available, or the reason it cannot run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lakerace {

enum class DependencyStatus {
    kAvailable,
    // No events directory or app id was configured.
    kMissingConfiguration,
    // The events directory or file cannot be created or written.
    kUnwritableEventsDirectory,
};

// "Available", "MissingConfiguration", "UnwritableEventsDirectory"; a value outside the enum
// prints as "DependencyStatus(<number>)".
std::string dependency_status_name(DependencyStatus status);
std::optional<DependencyStatus> dependency_status_from_name(std::string_view name);

}  // namespace lakerace
