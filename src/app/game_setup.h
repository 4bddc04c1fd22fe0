// Starts the game on an engine: the saved progress, the platform services, the content and the
// first scene of the build list (or another one by name, for looking at a scene directly; the
// race scene then starts a championship race of level 1, as the menu would).
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace lakerace {

class AssetSource;
class Engine;
class GuiPainter;
class PrefsStore;

struct GameSetup {
    std::shared_ptr<AssetSource> assets = nullptr;
    std::filesystem::path data_dir = {};
    std::shared_ptr<PrefsStore> prefs = nullptr;
    bool offline = false;
    // The window's painter; empty when headless.
    std::shared_ptr<GuiPainter> painter = nullptr;
    // The window's pixels per point (its device pixel ratio): banners are sized in points.
    float screen_density = 1.0f;
    // Empty: the first scene of the build list.
    std::string scene = {};
};

// False, with the reasons on `err` or in the log, when the content is broken or the scene
// cannot be loaded; nothing saved is touched then. Every listed scene and template is checked
// over the menu's first frames, one a frame: each broken one is one log line, and the lines are
// provided as ContentNotices.
bool start_game(Engine& engine, const GameSetup& setup, std::ostream& err);

}  // namespace lakerace
