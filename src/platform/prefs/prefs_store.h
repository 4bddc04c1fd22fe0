// Saved preferences: small typed values (volumes, controls, best laps) looked up by key.
#pragma once

#include <string>
#include <string_view>

namespace lakerace {

// Keys are exact and case-sensitive byte strings. A key holds one typed value: setting it
// replaces both value and type, and the other type's getter then returns the default 0, so a float
// is never silently truncated into an int.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    // 0 when the key is missing or holds a float.
    virtual int get_int(std::string_view key) const = 0;
    // 0.0 when the key is missing or holds an int.
    virtual float get_float(std::string_view key) const = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    virtual void set_float(std::string_view key, float value) = 0;
    // True whichever type the key holds.
    virtual bool has_key(std::string_view key) const = 0;
    // Empty while every value set is saved; otherwise why saving stopped, one line for the
    // player. The user interface polls it, so the store needs to know nothing about screens.
    virtual const std::string& save_problem() const;
};

}  // namespace lakerace
