// The content check at start: every scene and template of the build list is read once, so a
// broken file is reported (its first error, with file and line) before a player walks into it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace lakerace {

class AssetSource;
class SceneManager;

// What the start-up check found, one line a broken file, for the window to show on the menu.
struct ContentNotices {
    std::vector<std::string> lines;
};

// Whether the first scene of the build list, the menu, is the one showing.
bool menu_is_active(const SceneManager& scenes);

// Reads the listed files one at a time, in build-list order, each built into a scene that never
// goes live, so nothing of them runs.
class ContentCheck {
  public:
    explicit ContentCheck(std::shared_ptr<const AssetSource> assets);

    // Reads the next file and adds its first error, if any, to `found` (a build list that does
    // not open is one error, and the end). False once every file has been read.
    bool next(std::vector<ContentError>& found);

  private:
    FakeClock clock_;
    Engine scratch_engine_;
    ContentLoader loader_;
    bool opened_ = false;
    bool unlisted_ = false;  // the build list did not open: there is nothing more to read
    size_t done_ = 0;        // files read: the scenes first, then the templates
};

}  // namespace lakerace
