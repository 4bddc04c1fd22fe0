// Where the player's files go: each XDG variable when it holds an absolute path, else the
// folder under HOME, else nowhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/user_dirs.h"

namespace lakerace {
namespace {

namespace fs = std::filesystem;

// Each row pairs a finder with the variable it consults, so one test body covers the data, config
// and state folders. A null xdg or home removes the variable, while "" leaves it set but empty;
// the rows expect both to count as absent.
struct DirCase {
    const char* name;
    std::function<std::optional<fs::path>()> find;
    const char* variable;
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;  // nullptr: no directory can be found
};

// Lets gtest show a failing row by its name instead of dumping the struct's bytes. It is found by
// argument-dependent lookup, so it must stay in the namespace of DirCase.
void PrintTo(const DirCase& c, std::ostream* out) {
    *out << c.name;
}

// Sets or unsets an environment variable for the test, and puts it back after.
class ScopedEnv {
  public:
    // The old value is copied into a string before set() runs, because setenv may invalidate the
    // pointer getenv returned. An empty old_ records that the variable was unset, which differs
    // from being set to "".
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }
    // A copy would put the old value back twice, the first time while the test still relies on the
    // new one.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void set(const char* value) {
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> old_;
};

class UserDirsTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(UserDirsTest, FollowTheEnvironment) {
    const DirCase& c = GetParam();
    ScopedEnv xdg(c.variable, c.xdg);
    ScopedEnv home("HOME", c.home);
    // A null expected must become nullopt, since a path cannot be built from a null pointer.
    const std::optional<fs::path> expected =
        c.expected ? std::optional<fs::path>(c.expected) : std::nullopt;
    EXPECT_EQ(c.find(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserDirsTest,
    ::testing::Values(
        DirCase{"DataXdgWins", user_data_dir, "XDG_DATA_HOME", "/srv/data", "/home/kim",
                "/srv/data/lakerace"},
        DirCase{"DataUnderHome", user_data_dir, "XDG_DATA_HOME", nullptr, "/home/kim",
                "/home/kim/.local/share/lakerace"},
        DirCase{"DataEmptyXdgIsIgnored", user_data_dir, "XDG_DATA_HOME", "", "/home/kim",
                "/home/kim/.local/share/lakerace"},
        DirCase{"DataRelativeXdgIsIgnored", user_data_dir, "XDG_DATA_HOME", "data", "/home/kim",
                "/home/kim/.local/share/lakerace"},
        DirCase{"DataNeitherSet", user_data_dir, "XDG_DATA_HOME", nullptr, nullptr, nullptr},
        DirCase{"DataEmptyHomeAndNoXdg", user_data_dir, "XDG_DATA_HOME", nullptr, "", nullptr},
        DirCase{"ConfigXdgWins", user_config_dir, "XDG_CONFIG_HOME", "/etc/kim", "/home/kim",
                "/etc/kim/lakerace"},
        DirCase{"ConfigUnderHome", user_config_dir, "XDG_CONFIG_HOME", nullptr, "/home/kim",
                "/home/kim/.config/lakerace"},
        DirCase{"StateXdgWins", user_state_dir, "XDG_STATE_HOME", "/var/kim", "/home/kim",
                "/var/kim/lakerace"},
        DirCase{"StateUnderHome", user_state_dir, "XDG_STATE_HOME", nullptr, "/home/kim",
                "/home/kim/.local/state/lakerace"}),
    [](const ::testing::TestParamInfo<DirCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lakerace
