// The device services of a desktop run: reachability from the host's network interfaces, model
// and memory from the host, each overridable by settings; links opened by a separate program.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/device/desktop_device_settings.h"
#include "platform/device/device_services.h"

namespace lakerace {

class DesktopDeviceServices final : public DeviceServices {
  public:
    explicit DesktopDeviceServices(DesktopDeviceSettings settings = {});
    ~DesktopDeviceServices() override;
    DesktopDeviceServices(const DesktopDeviceServices&) = delete;
    DesktopDeviceServices& operator=(const DesktopDeviceServices&) = delete;

    NetworkReachability internet_reachability() const override;
    std::string device_model() const override;
    int system_memory_mb() const override;
    std::unique_ptr<JavaClass> open_java_class(std::string_view class_name) override;
    // Starts the opener with the link as its argument vector, never through a shell, and does
    // not wait for it; what the opener prints goes nowhere. Refusals and a failed start are
    // logged as well as returned.
    Status open_url(std::string_view url) override;
    // Besides refusals and failed starts, openers that have exited with a failure (xdg-open
    // finding no browser), each logged once it is seen.
    std::vector<std::string> take_link_failures() override;
    void keep_screen_awake(bool awake) override { screen_kept_awake_ = awake; }
    bool screen_kept_awake() const override { return screen_kept_awake_; }
    void vibrate(int) override {}  // no motor

    // Blocks until every opener started so far has exited: for tests and tools that need to
    // see what an opener did, never for the game.
    void wait_for_openers() { reap_openers(true); }

  private:
    struct Opener {
        pid_t pid;
        std::string link;
    };
    // Collects openers that have exited (with `wait`, waits for all), noting those that failed.
    void reap_openers(bool wait = false);
    // Logs the failure and keeps it for take_link_failures; returns it.
    Status link_failed(std::string message);

    DesktopDeviceSettings settings_;
    bool screen_kept_awake_ = false;
    std::vector<Opener> openers_;
    std::vector<std::string> link_failures_;
};

}  // namespace lakerace
