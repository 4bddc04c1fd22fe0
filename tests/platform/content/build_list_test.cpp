// The build list: the only names that become scene and template files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/build_list.h"

namespace lakerace {
namespace {

// Reads build lists from text and checks the names accepted and the messages given for the rest.
// Reading takes an error list to fill, so one pass can report several faults, and the tests
// compare the complete messages in order. This helper drops the list itself and keeps the errors
// as text, under a fixed file name that the expected messages repeat.
std::vector<std::string> messages_of(const char* text) {
    std::vector<ContentError> errors;
    BuildList::read(text, "content/build_list.json", errors);
    std::vector<std::string> messages;
    for (const ContentError& error : errors)
        messages.push_back(error.to_string());
    return messages;
}

TEST(BuildListTest, ListsScenesInOrderAndTemplates) {
    std::vector<ContentError> errors;
    // The text holds a comment line, which the reader has to accept without an error.
    BuildList list = BuildList::read(R"({
      // the first scene is where the game starts
      "scenes": ["Loadingscene", "garage", "race_track_lake"],
      "templates": ["AdsController"]
    })",
                                     "build_list.json", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_THAT(list.scenes(), ::testing::ElementsAre("Loadingscene", "garage", "race_track_lake"));
    EXPECT_TRUE(list.has_template("AdsController"));
    // Scenes and templates are kept apart: a name listed as a template does not count as a scene.
    EXPECT_FALSE(list.has_scene("AdsController"));
}

TEST(BuildListTest, NamesThatCouldBePathsAreRefused) {
    EXPECT_THAT(
        messages_of(R"({ "scenes": ["menu", "../secrets", "a/b", "", "menu",
                                   "C:", "with space"] })"),
        ::testing::ElementsAre(
            "content/build_list.json:1: scenes: the text \"../secrets\" is not a name: use 1 "
            "to 64 letters, digits, '_' or '-'",
            "content/build_list.json:1: scenes: the text \"a/b\" is not a name: use 1 to 64 "
            "letters, digits, '_' or '-'",
            "content/build_list.json:1: scenes: the text \"\" is not a name: use 1 to 64 "
            "letters, digits, '_' or '-'",
            "content/build_list.json:1: scenes: \"menu\" is listed twice",
            "content/build_list.json:2: scenes: the text \"C:\" is not a name: use 1 to 64 "
            "letters, digits, '_' or '-'",
            "content/build_list.json:2: scenes: the text \"with space\" is not a name: use 1 "
            "to 64 letters, digits, '_' or '-'"));
}

// An empty template list is no fault, but a list without scenes is. The misspelt key "scene" is
// reported by name, so its "garage" is not silently lost.
TEST(BuildListTest, AListWithoutScenesOrWithStrayKeysIsAnError) {
    EXPECT_THAT(
        messages_of(R"({ "templates": [] })"),
        ::testing::ElementsAre("content/build_list.json:1: scenes: the build list names no scene"));
    EXPECT_THAT(messages_of(R"({ "scenes": ["menu"], "scene": ["garage"] })"),
                ::testing::ElementsAre("content/build_list.json:1: unknown key \"scene\" (the "
                                       "build list takes scenes and templates)"));
}

}  // namespace
}  // namespace lakerace
