#include "app/platform_services.h"

#include <memory>

#include "platform/ads_sdk/simulated/simulated_ads_sdk.h"
#include "platform/analytics_sdk/local/local_analytics_sdk.h"
#include "platform/core/engine.h"
#include "platform/core/threads.h"
#include "platform/device/fake_device_services.h"
#include "platform/device/host_device_services.h"
#include "platform/physics/bullet_physics.h"
#include "platform/prefs/data_files.h"
#include "platform/ui/recording_gui_painter.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/race_seed.h"

namespace lakerace {

namespace {

// Headless, nobody is there to close a full-screen ad: it closes itself after this long.
constexpr double kHeadlessAdSeconds = 3.0;
// The screen the headless GUI pass lays out for: a landscape phone.
constexpr int kHeadlessScreenWidth = 1920;
constexpr int kHeadlessScreenHeight = 1080;

}  // namespace

void install_platform_services(Engine& engine, const ServiceOptions& options) {
    Services& services = engine.services();
    BulletPhysics::install(engine);
    services.provide(std::make_shared<DriveInput>());
    // Scenario scripts race the same races every run; the game, a fresh one each race.
    services.provide(options.scripted ? std::make_shared<RaceSeed>(1u)
                                      : std::make_shared<RaceSeed>());
    // The game's own files beside the saved progress (the time trial's ghosts).
    services.provide(std::make_shared<DataFiles>(options.data_dir));
    auto recording = std::make_shared<RecordingGuiPainter>(engine.time(), kHeadlessScreenWidth,
                                                           kHeadlessScreenHeight);
    services.provide<GuiPainter>(options.painter ? options.painter : recording);
    auto analytics = std::make_shared<LocalAnalyticsSdk>(
        LocalAnalyticsOptions{.data_dir = options.data_dir, .own_threads = kThreadsAvailable});
    services.provide<AnalyticsSdk>(analytics);
    // Script commands steer it, and a frame loop without threads pumps it, under its type.
    services.provide<LocalAnalyticsSdk>(analytics);

    AdsSdkSettings ads;
    ads.own_thread = kThreadsAvailable;
    ads.density = options.screen_density;
    if (options.scripted) {
        // Script commands steer and read this under its own type.
        services.provide<RecordingGuiPainter>(recording);
        auto device = std::make_shared<FakeDeviceServices>();
        if (options.offline)
            device->set_reachability(NetworkReachability::kNotReachable);
        services.provide<DeviceServices>(device);
        services.provide<FakeDeviceServices>(device);
        ads.manual_clock = true;
    } else {
        services.provide<DeviceServices>(make_host_device_services(options.offline));
        // In the window the player closes them with the ad's close button.
        if (!options.painter)
            ads.auto_close_after = kHeadlessAdSeconds;
    }
    // The window draws the simulated SDK's ads, and script commands steer it, under its type.
    auto simulated_ads = std::make_shared<SimulatedAdsSdk>(engine.executor(), ads);
    services.provide<AdsSdk>(simulated_ads);
    services.provide<SimulatedAdsSdk>(simulated_ads);
    // A full-screen ad covers the game as it covers a phone's app, which the phone pauses: the
    // race must not run where the player cannot see it.
    engine.suspend_while([ads = std::weak_ptr<const SimulatedAdsSdk>(simulated_ads)] {
        std::shared_ptr<const SimulatedAdsSdk> live = ads.lock();
        return live && live->covers_screen();
    });
}

}  // namespace lakerace
