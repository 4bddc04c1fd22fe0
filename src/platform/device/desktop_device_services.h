// The device services of a desktop run: reachability from the host's network interfaces, model
// and memory from the host, each overridable by settings; links opened by a separate program.
#pragma once

#include <sys/types.h>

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
    // not wait for it. Refusals and a failed start are logged as well as returned.
    Status open_url(std::string_view url) override;
    void keep_screen_awake(bool awake) override { screen_kept_awake_ = awake; }
    bool screen_kept_awake() const override { return screen_kept_awake_; }
    void vibrate(int) override {}  // no motor

    // Blocks until every opener started so far has exited: for tests and tools that need to
    // see what an opener did, never for the game.
    void wait_for_openers();

  private:
    // Collects openers that have exited, without waiting for the others.
    void reap_openers();

    DesktopDeviceSettings settings_;
    bool screen_kept_awake_ = false;
    std::vector<pid_t> openers_;
};

}  // namespace lakerace
