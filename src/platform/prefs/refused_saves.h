// The saves a prefs file's own table turned down (a CHECK or a trigger of a hand-made or foreign
// table), noted durably beside it in "<file>.refused" so that the next start sets the file aside
// and saves them, with everything it held, in a new one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/core/status.h"

namespace lakerace::refused_saves {

using Values = std::map<std::string, std::variant<int, float>, std::less<>>;

std::filesystem::path note_path(const std::filesystem::path& database);
// Replaces the note with `values`.
Status write(const std::filesystem::path& database, const Values& values);
// The values noted; empty when there is no note (or none of it can be read).
Values read(const std::filesystem::path& database);

}  // namespace lakerace::refused_saves
