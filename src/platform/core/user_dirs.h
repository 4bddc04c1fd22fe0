// Where the program keeps the player's files, by the XDG base-directory rules: the data
// directory (saved progress), the config directory (settings) and the state directory (the log),
// each with a lakerace folder.
#pragma once

#include <filesystem>
#include <optional>

namespace lakerace {

// $XDG_DATA_HOME/lakerace, else ~/.local/share/lakerace; nothing when neither is set.
std::optional<std::filesystem::path> user_data_dir();
// $XDG_CONFIG_HOME/lakerace, else ~/.config/lakerace; nothing when neither is set.
std::optional<std::filesystem::path> user_config_dir();
// $XDG_STATE_HOME/lakerace, else ~/.local/state/lakerace; nothing when neither is set.
std::optional<std::filesystem::path> user_state_dir();

}  // namespace lakerace
