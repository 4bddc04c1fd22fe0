// The content check at start: every scene and template of the build list is read once, so a
// broken file is reported (its first error, with file and line) before a player walks into it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_error.h"

namespace lakerace {

class AssetSource;

// What the start-up check found, one line a broken file, for the window to show on the menu.
struct ContentNotices {
    std::vector<std::string> lines;
};

// The first error of each listed file that does not read cleanly, in build-list order. Files are
// built into scenes that never go live, so nothing of them runs.
std::vector<ContentError> first_error_of_each_file(std::shared_ptr<const AssetSource> assets);

}  // namespace lakerace
