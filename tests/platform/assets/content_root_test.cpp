// Finding the content directory from where the binary is: beside it, under the install prefix,
// or in the build tree above it, in that order; nothing when none holds a build list.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/assets/content_root.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

struct RootCase {
    const char* layout;
    // Content directories (with a build list) made under the scratch directory.
    std::vector<std::string> contents;
    // Where the binary is, under the scratch directory.
    std::string binary;
    // The content directory found; empty for none.
    std::string found;
};

const RootCase kRootCases[] = {
    {"beside the binary", {"game/content", "content"}, "game/lakerace", "game/content"},
    {"installed",
     {"usr/share/lakerace/content", "content"},
     "usr/bin/lakerace",
     "usr/share/lakerace/content"},
    {"build tree",
     {"build/default/content"},
     "build/default/src/app/lakerace",
     "build/default/content"},
    {"nearest build tree first",
     {"build/default/content", "content"},
     "build/default/tests/app/app_tests",
     "build/default/content"},
    {"no content anywhere", {}, "usr/bin/lakerace", ""},
};

class ContentRootTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(ContentRootTest, FindsTheNearestContentWithABuildList) {
    const RootCase& layout = GetParam();
    TempDir dir;
    for (const std::string& content : layout.contents) {
        std::filesystem::create_directories(dir.path() / content);
        write_file(dir.path() / content / kContentMarker, "{}");
    }
    // A content directory without a build list is passed over.
    std::filesystem::create_directories(dir.path() / "usr/bin/content");

    std::optional<std::filesystem::path> found = find_content_root(dir.path() / layout.binary);
    if (std::string(layout.found).empty()) {
        EXPECT_FALSE(found) << found->string();
    } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, dir.path() / layout.found);
    }
}

INSTANTIATE_TEST_SUITE_P(EachLayout, ContentRootTest, ::testing::ValuesIn(kRootCases),
                         [](const auto& info) {
                             std::string name = info.param.layout;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(RunningBinaryTest, IsThisTestProgram) {
    EXPECT_EQ(running_binary().filename(), "assets_tests");
}

}  // namespace
}  // namespace lakerace
