/*
 * Puts the script command on the command line and passes its parsed values to run_script_command.
 * The constructor binds the options to the object's own strings, parsing fills them in later and
 * run reads them, so run is of use only once the app has parsed its arguments and chosen returns
 * true.
 */
#include "app/script_subcommand.h"

#include <CLI/CLI.hpp>

#include "app/game_script_commands.h"
#include "app/script_command.h"
#include "platform/script/script_commands.h"

namespace lakerace {
namespace {

std::string script_language_help() {
    std::string text =
        "Script commands (one a line, # comments, \"quotes\" around words with "
        "spaces, object paths like /Canvas/Title):\n";
    for (const ScriptCommand* command : script_commands().commands())
        text += "  " + command->name + (command->usage.empty() ? "" : " " + command->usage) +
                "\n      " + command->help + "\n";
    return text;
}

class ScriptOnCommandLine final : public ScriptSubcommand {
  public:
    // The parser keeps references to these members, so the object must stay at one address until
    // parsing is over.
    ScriptOnCommandLine(CLI::App& app, const std::string& content) : content_(content) {
        register_game_script_commands(script_commands());
        command_ = app.add_subcommand("script", "Run a scenario script headless");
        command_->add_option("FILE", file_, "The script")->required();
        command_->add_option("--content", content_, "The content root")->capture_default_str();
        command_->add_option("--data-dir", data_dir_,
                             "Use the saved prefs store in DIR (default: prefs in memory, "
                             "starting empty)");
        // The footer text is built at this point from the registry, so the game's commands must be
        // registered before it or the help would lack them.
        command_->footer(script_language_help());
    }

    bool chosen() const override { return command_->parsed(); }
    const std::string& content() const override { return content_; }
    int run(std::ostream& out, std::ostream& err) const override {
        return run_script_command(file_, content_, data_dir_, out, err);
    }

  private:
    CLI::App* command_ = nullptr;
    std::string file_;
    std::string content_;
    std::string data_dir_;
};

}  // namespace

std::unique_ptr<ScriptSubcommand> ScriptSubcommand::add(CLI::App& app, const std::string& content) {
    return std::make_unique<ScriptOnCommandLine>(app, content);
}

}  // namespace lakerace
