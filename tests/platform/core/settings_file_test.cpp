// The settings file: what is saved comes back, and a file that is not settings is set aside
// with one warning while the defaults are used.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/settings_file.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

TEST(SettingsFileTest, WhatIsSavedComesBackAndAMissingFileGivesTheDefaults) {
    TempDir dir;
    // The "lakerace" directory does not exist yet, so save() has to create it before it can write
    // the file.
    SettingsFile file(dir.path() / "lakerace" / "settings");
    ScopedLogCapture log;
    // A missing file is an ordinary case: it gives the defaults and, as the last check shows, logs
    // nothing.
    EXPECT_EQ(file.load(), Settings{});

    Settings changed;
    changed.music_volume = 0.25f;
    // Zero is a value of its own and must come back as 0, not be taken for a setting that was left
    // out.
    changed.effects_volume = 0.0f;
    changed.quality = GraphicsQuality::low;
    changed.fullscreen = true;
    changed.control_hints = false;
    changed.keys.accelerate = "W";
    changed.keys.steer_left = "Keypad 4";
    changed.keys.rescue = "Backspace";
    ASSERT_TRUE(file.save(changed).ok());
    EXPECT_EQ(file.load(), changed);
    // A successful save leaves no "settings.new" beside the settings.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "lakerace" / "settings.new"));
    EXPECT_TRUE(log.sink().lines().empty());
}

TEST(SettingsFileTest, NamesLeftOutKeepTheirDefaults) {
    std::string error;
    // The comment and the blank line are passed over, so music_volume is the only value that
    // differs from the defaults.
    std::optional<Settings> read = parse_settings("# mine\n\nmusic_volume = 0.5\n", error);
    ASSERT_TRUE(read) << error;
    Settings expected;
    expected.music_volume = 0.5f;
    EXPECT_EQ(*read, expected);
}

TEST(SettingsFileTest, ABrokenFileIsSetAsideWithOneWarningAndTheDefaultsAreUsed) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"music_volume 0.5\n", "line 1: expected NAME = VALUE"},
        {"\nvolume = 0.5\n", "line 2: no setting named \"volume\""},
        {"music_volume = 1.5\n", "line 1: music_volume cannot be \"1.5\""},
        {"effects_volume = loud\n", "line 1: effects_volume cannot be \"loud\""},
        {"quality = ultra\n", "line 1: quality cannot be \"ultra\""},
        {"fullscreen = yes\n", "line 1: fullscreen cannot be \"yes\""},
        {"key_brake =\n", "line 1: key_brake cannot be \"\""},
        {"\x89PNG\r\n\x1a\n", "line 1: expected NAME = VALUE"},
    };
    for (const auto& broken : cases) {
        // A new directory for each case keeps one case's "settings.broken" from being taken for
        // the next one's.
        TempDir dir;
        const std::filesystem::path path = dir.path() / "settings";
        write_file(path, broken.text);
        ScopedLogCapture log;
        EXPECT_EQ(SettingsFile(path).load(), Settings{}) << broken.text;
        EXPECT_FALSE(std::filesystem::exists(path));
        // The file is moved aside with its bytes unchanged, so hand-written settings can still be
        // recovered.
        EXPECT_EQ(read_file(dir.path() / "settings.broken"), broken.text);
        ASSERT_EQ(log.sink().lines().size(), 1u);
        EXPECT_EQ(log.sink().lines()[0].level, LogLevel::kWarning);
        EXPECT_THAT(log.sink().lines()[0].text,
                    ::testing::HasSubstr(std::string("(").append(broken.reason).append(")")));
        EXPECT_THAT(log.sink().lines()[0].text, ::testing::EndsWith("the defaults are used"));
    }
}

TEST(SettingsFileTest, ASaveThatCannotBeWrittenSaysWhere) {
    TempDir dir;
    // A regular file in the directory's place makes the save fail whatever rights the test runs
    // with.
    write_file(dir.path() / "taken", "a file where the config directory should be");
    Status saved = SettingsFile(dir.path() / "taken" / "settings").save(Settings{});
    EXPECT_FALSE(saved.ok());
    EXPECT_THAT(saved.message(), ::testing::HasSubstr(dir.path().string() + "/taken/settings"));
}

}  // namespace
}  // namespace lakerace
