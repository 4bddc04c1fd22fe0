// The device services of the WebAssembly build: reachability and memory from the browser's
// navigator, links opened in a new tab, the screen kept awake through the Wake Lock API.
#pragma once

#include <string>
#include <vector>

#include "platform/device/device_services.h"

namespace lakerace {

class BrowserDeviceServices final : public DeviceServices {
  public:
    // `offline` forces "not reachable", as the command line's --offline does on the desktop.
    explicit BrowserDeviceServices(bool offline) : offline_(offline) {}

    NetworkReachability internet_reachability() const override;
    std::string device_model() const override;
    int system_memory_mb() const override;
    std::unique_ptr<JavaClass> open_java_class(std::string_view class_name) override;
    // Opens the link in a new tab. Only refusals are known as failures: a tab opened without
    // an opener cannot be told from a blocked one.
    Status open_url(std::string_view url) override;
    std::vector<std::string> take_link_failures() override;
    void keep_screen_awake(bool awake) override;
    bool screen_kept_awake() const override { return screen_kept_awake_; }
    void vibrate(int milliseconds) override;

  private:
    bool offline_;
    bool screen_kept_awake_ = false;
    std::vector<std::string> link_failures_;
};

}  // namespace lakerace
