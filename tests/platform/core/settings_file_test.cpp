// The settings file: what is saved comes back, a power cut at any moment of a save leaves the old
// settings or the new, and whatever is not settings is set aside with one warning while the
// defaults are used.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/settings_file.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using namespace std::string_view_literals;
using ::testing::HasSubstr;

// A disk as the kernel keeps it: written bytes sit in a cache until their file is synced, and
// directory changes reach the disk in order, all of them once the directory is synced. After each
// step it notes every set of files a power cut at that moment could leave.
class CachedDisk final : public DiskWrites {
  public:
    using Files = std::map<std::string, std::string>;

    Status write(const std::filesystem::path& path, std::string_view bytes) override {
        inodes_.push_back({.cached = std::string(bytes), .on_disk = {}, .synced = false});
        change({{path.filename(), inodes_.size() - 1}});
        return Status::success();
    }
    Status sync(const std::filesystem::path& path) override {
        Inode& inode = inodes_.at(names_.at(path.filename()));
        inode.on_disk = inode.cached;
        inode.synced = true;
        steps_.push_back(states_now());
        return Status::success();
    }
    Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        change({{from.filename(), std::nullopt}, {to.filename(), names_.at(from.filename())}});
        return Status::success();
    }
    void sync_directory(const std::filesystem::path&) override {
        for (const Change& pending : pending_)
            apply(pending, on_disk_names_);
        pending_.clear();
        steps_.push_back(states_now());
    }

    // Everything written so far reaches the disk, as it does a while after a save.
    void settle() {
        for (Inode& inode : inodes_)
            inode.on_disk = inode.cached, inode.synced = true;
        sync_directory({});
        steps_.clear();
    }
    // The states a power cut could leave after each step since the disk last settled.
    const std::vector<std::vector<Files>>& steps() const { return steps_; }

    // Every set of files a power cut now could leave: each prefix of the directory changes not
    // yet synced, with each unsynced file holding its bytes, nothing, zeros or half its bytes.
    std::vector<Files> states_now() const {
        std::vector<Files> states;
        std::map<std::string, size_t> names = on_disk_names_;
        for (size_t applied = 0; applied <= pending_.size(); ++applied) {
            if (applied > 0)
                apply(pending_[applied - 1], names);
            std::vector<Files> partial = {{}};
            for (const auto& [name, inode_index] : names) {
                const Inode& inode = inodes_[inode_index];
                std::vector<std::string> contents = {inode.on_disk};
                if (!inode.synced) {
                    contents = {inode.cached, "", std::string(inode.cached.size(), '\0'),
                                inode.cached.substr(0, inode.cached.size() / 2)};
                }
                std::vector<Files> grown;
                for (const Files& files : partial) {
                    for (const std::string& content : contents) {
                        grown.push_back(files);
                        grown.back()[name] = content;
                    }
                }
                partial = std::move(grown);
            }
            states.insert(states.end(), partial.begin(), partial.end());
        }
        return states;
    }

  private:
    struct Inode {
        std::string cached;
        std::string on_disk;
        bool synced = false;
    };
    // Names given a file (an inode's index) or taken away (nothing), as one directory operation.
    using Change = std::vector<std::pair<std::string, std::optional<size_t>>>;

    static void apply(const Change& change, std::map<std::string, size_t>& names) {
        for (const auto& [name, inode] : change) {
            if (inode)
                names[name] = *inode;
            else
                names.erase(name);
        }
    }
    void change(Change pending) {
        apply(pending, names_);
        pending_.push_back(std::move(pending));
        steps_.push_back(states_now());
    }

    std::vector<Inode> inodes_;
    std::map<std::string, size_t> names_;
    std::map<std::string, size_t> on_disk_names_;
    std::vector<Change> pending_;
    std::vector<std::vector<Files>> steps_;
};

// What the game reads at its next start from the files a power cut left.
Settings loaded_after(const CachedDisk::Files& files, std::vector<LogLine>& log_lines) {
    TempDir dir;
    for (const auto& [name, content] : files)
        write_file(dir.path() / name, content);
    ScopedLogCapture log;
    Settings settings = SettingsFile(dir.path() / SettingsFile::kFileName).load();
    log_lines = log.sink().lines();
    return settings;
}

TEST(SettingsFileTest, APowerCutDuringASaveLeavesTheOldSettingsOrTheNewAndAfterItTheNew) {
    TempDir dir;
    CachedDisk disk;
    SettingsFile file(dir.path() / SettingsFile::kFileName, disk);
    Settings before;
    before.music_volume = 0.25f;
    before.keys.brake = "B";
    ASSERT_TRUE(file.save(before).ok());
    disk.settle();
    Settings after = before;
    after.effects_volume = 0.5f;
    after.quality = GraphicsQuality::low;
    ASSERT_TRUE(file.save(after).ok());

    for (size_t step = 0; step < disk.steps().size(); ++step) {
        for (const CachedDisk::Files& files : disk.steps()[step]) {
            SCOPED_TRACE("a power cut after step " + std::to_string(step + 1) + " of the save");
            std::vector<LogLine> log_lines;
            const Settings got = loaded_after(files, log_lines);
            EXPECT_TRUE(got == before || got == after) << "neither the old nor the new settings";
            EXPECT_TRUE(log_lines.empty()) << log_lines.front().text;
        }
    }
    for (const CachedDisk::Files& files : disk.states_now()) {
        std::vector<LogLine> log_lines;
        EXPECT_EQ(loaded_after(files, log_lines), after) << "a power cut after the save returned";
    }

    // The same disk shows the loss of a save that renames its new file in place unsynced.
    disk.settle();
    ASSERT_TRUE(disk.write(dir.path() / "settings.new", format_settings(before)).ok());
    ASSERT_TRUE(disk.rename(dir.path() / "settings.new", dir.path() / "settings").ok());
    const std::vector<CachedDisk::Files> unsynced = disk.states_now();
    EXPECT_TRUE(std::any_of(unsynced.begin(), unsynced.end(), [](const CachedDisk::Files& files) {
        return files.contains("settings") && files.at("settings").empty();
    }));
}

TEST(SettingsFileTest, WhatIsSavedComesBackAndAMissingFileGivesTheDefaults) {
    TempDir dir;
    SettingsFile file(dir.path() / "lakerace" / "settings");
    ScopedLogCapture log;
    EXPECT_EQ(file.load(), Settings{});

    Settings changed;
    changed.music_volume = 0.25f;
    changed.effects_volume = 0.0f;
    changed.quality = GraphicsQuality::low;
    changed.fullscreen = true;
    changed.control_hints = false;
    changed.difficulty = Difficulty::hard;
    changed.keys.accelerate = "W";
    changed.keys.steer_left = "Keypad 4";
    changed.keys.rescue = "Backspace";
    changed.tilt_steering = true;
    changed.tilt_sensitivity = 1.75f;
    ASSERT_TRUE(file.save(changed).ok());
    EXPECT_EQ(file.load(), changed);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "lakerace" / "settings.new"));
    EXPECT_TRUE(log.sink().lines().empty());
}

TEST(SettingsFileTest, EachDifficultyIsReadByItsName) {
    const std::pair<const char*, Difficulty> cases[] = {
        {"easy", Difficulty::easy}, {"normal", Difficulty::normal}, {"hard", Difficulty::hard}};
    for (const auto& [name, difficulty] : cases) {
        std::string error;
        const std::optional<Settings> read =
            parse_settings(std::string("difficulty = ") + name + "\n", error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->difficulty, difficulty);
        Settings written;
        written.difficulty = difficulty;
        EXPECT_NE(format_settings(written).find(std::string("difficulty = ") + name + "\n"),
                  std::string::npos);
    }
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
        std::string_view text;
        const char* reason;
    } cases[] = {
        {"", "it is empty"},
        {"\0\0\0\0\0\0\0\0"sv, "line 1: expected NAME = VALUE"},
        // Whatever the file holds is quoted escaped, never raw into the terminal and the log.
        {"volume\x01\x1b[2J\0 = 1\n"sv, R"(line 1: no setting named "volume\x01\x1b[2J\x00")"},
        {"fullscreen = \"\xff\\\n"sv, R"(line 1: fullscreen cannot be "\"\xff\\")"},
        {"music_volume 0.5\n", "line 1: expected NAME = VALUE"},
        {"\nvolume = 0.5\n", "line 2: no setting named \"volume\""},
        {"music_volume = 1.5\n", "line 1: music_volume cannot be \"1.5\""},
        {"effects_volume = loud\n", "line 1: effects_volume cannot be \"loud\""},
        {"quality = ultra\n", "line 1: quality cannot be \"ultra\""},
        {"fullscreen = yes\n", "line 1: fullscreen cannot be \"yes\""},
        {"difficulty = Hard\n", "line 1: difficulty cannot be \"Hard\""},
        {"key_brake =\n", "line 1: key_brake cannot be \"\""},
        {"tilt_sensitivity = 9\n", "line 1: tilt_sensitivity cannot be \"9\""},
        {"\x89PNG\r\n\x1a\n", "line 1: expected NAME = VALUE"},
    };
    for (const auto& broken : cases) {
        TempDir dir;
        const std::filesystem::path path = dir.path() / "settings";
        write_file(path, std::string(broken.text));
        ScopedLogCapture log;
        EXPECT_EQ(SettingsFile(path).load(), Settings{}) << broken.reason;
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(read_file(dir.path() / "settings.broken"), broken.text);
        ASSERT_EQ(log.sink().lines().size(), 1u);
        EXPECT_EQ(log.sink().lines()[0].level, LogLevel::kWarning);
        EXPECT_THAT(log.sink().lines()[0].text,
                    ::testing::HasSubstr(std::string("(").append(broken.reason).append(")")));
        EXPECT_THAT(log.sink().lines()[0].text, ::testing::EndsWith("the defaults are used"));
    }
}

TEST(SettingsFileTest, WhatIsNoSettingsFileIsSetAsideUnreadAndSavingWorksAgain) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
        // Only a plain file replaces the broken file set aside before it.
        const char* aside = "settings.broken-2";
    } cases[] = {
        {"a directory", [](const auto& path) { std::filesystem::create_directories(path / "x"); },
         "(it is a directory)"},
        {"a FIFO", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "(it is not a regular file)"},
        // Sparse: reading it whole would take 256 MiB.
        {"a 256 MiB file",
         [](const auto& path) {
             write_file(path, "music_volume = 0.5\n");
             std::filesystem::resize_file(path, 256u << 20);
         },
         "(it holds 268435456 bytes, more than the 65536 it may)", "settings.broken"},
        {"a link to nothing",
         [](const auto& path) { std::filesystem::create_symlink("nowhere", path); },
         "(it cannot be opened: No such file or directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::filesystem::path path = dir.path() / "settings";
        c.make(path);
        write_file(dir.path() / "settings.broken", "key_brake = \n");
        ScopedLogCapture log;
        SettingsFile file(path);
        EXPECT_EQ(file.load(), Settings{});
        ASSERT_EQ(log.sink().lines().size(), 1u);
        EXPECT_THAT(log.sink().lines()[0].text, HasSubstr(c.reason));
        EXPECT_THAT(log.sink().lines()[0].text,
                    HasSubstr("it was moved to " + (dir.path() / c.aside).string()));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));

        Settings changed;
        changed.fullscreen = true;
        ASSERT_TRUE(file.save(changed).ok());
        EXPECT_EQ(file.load(), changed);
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
