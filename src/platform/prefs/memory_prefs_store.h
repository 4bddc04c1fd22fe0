// Preferences kept in memory only: for tests and tools, and as the read cache of the saved store.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/prefs_store.h"

namespace lakerace {

class MemoryPrefsStore final : public PrefsStore {
  public:
    int get_int(std::string_view key) const override;
    float get_float(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    void set_float(std::string_view key, float value) override;
    bool has_key(std::string_view key) const override;

    using Values = std::map<std::string, std::variant<int, float>, std::less<>>;
    const Values& values() const { return values_; }

  private:
    // std::less<> lets lookups take a string_view without building a std::string.
    Values values_;
};

}  // namespace lakerace
