// The platform's "android.os.Build$VERSION" class as the desktop and the fake serve it: its one
// static int field "SDK_INT" holds the API level, or the read fails with a message.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/java_class.h"

namespace lakerace {

inline constexpr std::string_view kBuildVersionClassName = "android.os.Build$VERSION";
inline constexpr std::string_view kSdkIntFieldName = "SDK_INT";

class BuildVersionClass final : public JavaClass {
  public:
    // No `api_level`: reading "SDK_INT" throws with `read_error`. `on_release` runs when the
    // class handle is released.
    BuildVersionClass(std::optional<int> api_level, std::string read_error,
                      std::function<void()> on_release = {});
    ~BuildVersionClass() override;
    BuildVersionClass(const BuildVersionClass&) = delete;
    BuildVersionClass& operator=(const BuildVersionClass&) = delete;

    int get_static_int(std::string_view field) const override;

  private:
    std::optional<int> api_level_;
    std::string read_error_;
    std::function<void()> on_release_;
};

}  // namespace lakerace
