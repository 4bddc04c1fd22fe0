// The examples of content/README.md work as written: the scene loads cleanly and the scenario
// script passes on it, so a designer copying them starts from something true.
#include <gtest/gtest.h>

#include "platform/content/content_fixture.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/script/builtin_script_commands.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_runner.h"

namespace lakerace::testing {
namespace {

// The fenced block that contains `marker`, without its fences.
std::string block_with(const std::string& text, const std::string& marker) {
    size_t at = text.find(marker);
    if (at == std::string::npos)
        return {};
    size_t open = text.rfind("```", at);
    size_t start = text.find('\n', open) + 1;
    return text.substr(start, text.find("```", at) - start);
}

class ReadmeExampleTest : public ContentFixture {};

TEST_F(ReadmeExampleTest, SceneLoadsAndScriptPasses) {
    std::string readme = read_file(LAKERACE_CONTENT_README);
    std::string scene = block_with(readme, "// scenes/my_menu.json");
    std::string script = block_with(readme, "# The menu shows its title");
    ASSERT_FALSE(scene.empty());
    ASSERT_FALSE(script.empty());

    write_scene("my_menu", scene);
    use_content({"my_menu"});
    Scene scratch(engine_, "my_menu");
    for (const ContentError& error : loader_->read_scene("my_menu", scratch))
        ADD_FAILURE() << error.to_string();

    ScriptCommands commands;
    register_builtin_script_commands(commands);
    MemoryPrefsStore prefs;
    ScriptContext context(engine_, clock_, prefs, log_.sink());
    ScriptRunner runner(commands, context);
    Status status = runner.run_text(script, "README.md");
    EXPECT_TRUE(status.ok()) << status.message();
}

}  // namespace
}  // namespace lakerace::testing
