#include "platform/core/user_dirs.h"

#include <cstdlib>

namespace lakerace {

namespace {

std::optional<std::filesystem::path> xdg_dir(const char* variable,
                                             const std::filesystem::path& under_home) {
    // The XDG rules say a relative path in the variable is invalid and must be ignored.
    if (const char* xdg = std::getenv(variable); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "lakerace";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / under_home / "lakerace";
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> user_data_dir() {
    return xdg_dir("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::optional<std::filesystem::path> user_config_dir() {
    return xdg_dir("XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path> user_state_dir() {
    return xdg_dir("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
}

}  // namespace lakerace
