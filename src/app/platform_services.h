// The platform services every engine of this program runs with: physics and the drive input,
// the device layer, the analytics and ads SDKs and the GUI painter. The game gets the desktop
// ones; scenario scripts get fakes and manual clocks that their commands steer.
#pragma once

#include <filesystem>
#include <memory>

namespace lakerace {

class Engine;
class GuiPainter;

struct ServiceOptions {
    // Where the analytics events file and the game's own data files go (the app's data
    // directory).
    std::filesystem::path data_dir;
    // The device reports no internet connection.
    bool offline = false;
    // Fakes for a scenario script: FakeDeviceServices, the ads SDK on a manual clock; the
    // recording GUI painter is provided under its own type too.
    bool scripted = false;
    // The window's painter; without one the GUI pass records what it would draw.
    std::shared_ptr<GuiPainter> painter = nullptr;
    // The screen's pixels per point, the density the ads SDK sizes banners by.
    float screen_density = 1.0f;
};

void install_platform_services(Engine& engine, const ServiceOptions& options);

}  // namespace lakerace
