// Device services for tests and scenario scripts: every value is set by the caller, the API
// level read can be made to fail, and links and the screen setting are recorded, not acted on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/device/device_services.h"

namespace lakerace {

class FakeDeviceServices final : public DeviceServices {
  public:
    NetworkReachability internet_reachability() const override { return reachability_; }
    std::string device_model() const override { return device_model_; }
    int system_memory_mb() const override { return system_memory_mb_; }
    std::unique_ptr<JavaClass> open_java_class(std::string_view class_name) override;
    // Records an https link as opened; refuses anything else as the desktop does, and every
    // link once fail_links was called.
    Status open_url(std::string_view url) override;
    std::vector<std::string> take_link_failures() override;
    void keep_screen_awake(bool awake) override { screen_kept_awake_ = awake; }
    bool screen_kept_awake() const override { return screen_kept_awake_; }
    void vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }
    // Every buzz asked for, in order.
    const std::vector<int>& vibrations() const { return vibrations_; }

    void set_reachability(NetworkReachability reachability) { reachability_ = reachability; }
    void set_device_model(std::string model) { device_model_ = std::move(model); }
    void set_system_memory_mb(int megabytes) { system_memory_mb_ = megabytes; }
    // Reading "SDK_INT" returns `level` from now on.
    void set_api_level(int level) { api_level_ = level; }
    // Reading "SDK_INT" throws JavaBridgeError with `message` from now on.
    void fail_api_level_read(std::string message);
    // From now on no link opens, for `why` (as when the machine has no browser).
    void fail_links(std::string why) { link_failure_ = std::move(why); }

    // Links accepted, in order.
    const std::vector<std::string>& opened_links() const { return opened_links_; }
    // Java classes opened and not yet released.
    int open_java_classes() const { return open_java_classes_; }

  private:
    NetworkReachability reachability_ = NetworkReachability::kViaLocalAreaNetwork;
    std::string device_model_ = "Desk Phone";
    int system_memory_mb_ = 4096;
    std::optional<int> api_level_ = 34;
    std::string api_level_error_;
    bool screen_kept_awake_ = false;
    std::vector<int> vibrations_;
    std::vector<std::string> opened_links_;
    std::string link_failure_;
    std::vector<std::string> link_failures_;
    int open_java_classes_ = 0;
};

}  // namespace lakerace
