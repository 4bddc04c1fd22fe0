// Ghost files in the data directory: written whole, read back, and a file that cannot be a
// ghost set aside beside itself with one warning, leaving the car without a ghost.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/prefs/data_files.h"
#include "support/test_files.h"
#include "trial/ghost_store.h"

namespace lakerace {
namespace {

// Builds the smallest lap these tests need: two poses and two splits, with `car` stored inside the
// lap itself so that it can disagree with the file name it is saved under.
GhostLap small_lap(int car) {
    GhostLap lap;
    lap.car = car;
    lap.lap_seconds = 47.3;
    lap.splits = {15.0, 31.0};
    lap.poses = {Pose{glm::vec3(1, 2, 3)}, Pose{glm::vec3(2, 2, 3)}};
    return lap;
}

// Counts by prefix, so a name with anything added after `start` counts too; a missing `dir` makes
// the iterator throw.
int files_named(const std::filesystem::path& dir, const std::string& start) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        count += entry.path().filename().string().starts_with(start) ? 1 : 0;
    return count;
}

TEST(GhostStore, KeepsEachCarsGhostAndLeavesNoNewFileBehind) {
    TempDir dir;
    DataFiles files(dir.path() / "data");
    EXPECT_FALSE(load_ghost(files, 1).has_value());
    ASSERT_TRUE(save_ghost(files, small_lap(1)).ok());
    std::optional<GhostLap> back = load_ghost(files, 1);
    ASSERT_TRUE(back.has_value());
    EXPECT_DOUBLE_EQ(back->lap_seconds, 47.3);
    EXPECT_EQ(back->poses.size(), 2u);
    EXPECT_FALSE(load_ghost(files, 0).has_value());
    // Car indices start at 0 but file names at 1, so car 1 is in ghost-car2.bin. A leftover with a
    // suffix on that name would raise the count to 2.
    EXPECT_EQ(files_named(dir.path() / "data", "ghost-car2.bin"), 1);
}

struct BadFile {
    const char* name;
    std::string bytes;
};

TEST(GhostStore, SetsAsideAFileThatIsNoGhostWithOneWarning) {
    // The last case is a well-formed ghost of car 3 under car 0's file name, so only the
    // mismatched car can get it refused.
    const BadFile cases[] = {
        {"Damaged", "LRGH but nothing more of a ghost"},
        {"Oversize", std::string(GhostLap::kMaxFileBytes + 1, 'x')},
        {"AnotherCarsLap", encode_ghost(small_lap(3))},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        TempDir dir;
        DataFiles files(dir.path());
        write_file(files.path(ghost_file_name(0)), bad.bytes);
        // Made afresh for each case, so the count of one line below belongs to this file alone.
        ScopedLogCapture log;
        EXPECT_FALSE(load_ghost(files, 0).has_value());
        ASSERT_EQ(log.sink().lines().size(), 1u);
        EXPECT_EQ(log.sink().lines()[0].level, LogLevel::kWarning);
        EXPECT_NE(log.sink().lines()[0].text.find("races without a ghost"), std::string::npos);
        EXPECT_FALSE(files.exists(ghost_file_name(0)));
        EXPECT_EQ(files_named(dir.path(), "ghost-car1.bin.corrupt-"), 1);
        // Once aside, the next start finds nothing and says nothing.
        EXPECT_FALSE(load_ghost(files, 0).has_value());
        // The capture still holds the first load's warning, so a count of 1 means the second load
        // added nothing.
        EXPECT_EQ(log.sink().lines().size(), 1u);
    }
}

}  // namespace
}  // namespace lakerace
