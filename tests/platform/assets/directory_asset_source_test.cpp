// The directory asset source: whole files by content path, folder listings, and paths that
// would leave the content directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/directory_asset_source.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DirectoryAssetSourceTest : public ::testing::Test {
  protected:
    DirectoryAssetSourceTest() {
        std::filesystem::create_directories(content() / "scenes" / "nested");
        write_file(content() / "build_list.json", "{}");
        // The length is passed because the text contains a zero byte; without it the string would
        // end after "a".
        write_file(content() / "scenes" / "menu.json", std::string("a\0b\n", 4));
        write_file(content() / "scenes" / "garage.json", "");
        // Lies beside the content directory, as the target for the paths that try to leave it.
        write_file(dir_.path() / "secret.txt", "outside");
    }
    std::filesystem::path content() const { return dir_.path() / "content"; }

    // The optional must hold a value; callers assert that first.
    static std::string text_of(const std::optional<std::vector<std::byte>>& bytes) {
        return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    }

    TempDir dir_;
    // Initialised before the constructor body creates the directories, so the source cannot rely
    // on the root existing yet. It also needs dir_ to be declared above it.
    DirectoryAssetSource source_{dir_.path() / "content"};
};

TEST_F(DirectoryAssetSourceTest, ReadsWholeFilesByteForByte) {
    auto menu = source_.read("scenes/menu.json");
    ASSERT_TRUE(menu);
    EXPECT_EQ(text_of(menu), std::string("a\0b\n", 4));
    auto empty = source_.read("scenes/garage.json");
    // An empty file is still an asset: the optional has a value that holds no bytes.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(DirectoryAssetSourceTest, WhatIsNotAFileUnderTheRootIsNoAsset) {
    // A file that does not exist, folders, the root itself, and two ways out, one of them through
    // an existing folder.
    for (const char* path : {"scenes/race.json", "scenes", "scenes/nested", "", "../secret.txt",
                             "scenes/../../secret.txt"}) {
        EXPECT_FALSE(source_.read(path)) << path;
    }
    // An absolute path needs its own refusal, since joining one to a root with std::filesystem
    // discards the root.
    EXPECT_FALSE(source_.read((dir_.path() / "secret.txt").string()));
}

TEST_F(DirectoryAssetSourceTest, ListsTheFilesOfAFolderAsSortedContentPaths) {
    // "nested" is left out because it is a folder, and garage comes first although menu was
    // written first.
    EXPECT_THAT(source_.list("scenes"), ElementsAre("scenes/garage.json", "scenes/menu.json"));
    EXPECT_THAT(source_.list(""), ElementsAre("build_list.json"));
    EXPECT_THAT(source_.list("templates"), IsEmpty());
    EXPECT_THAT(source_.list(".."), IsEmpty());
}

TEST_F(DirectoryAssetSourceTest, DescribesAPathAsTheFileItWouldBe) {
    EXPECT_EQ(source_.describe("scenes/menu.json"), (content() / "scenes/menu.json").string());
}

}  // namespace
}  // namespace lakerace
