// Runs a scenario script: one command a line, # comments, headless, frame by frame. It stops
// at the first bad command or failed expectation and reports it as "FILE:LINE: ...".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/status.h"

namespace lakerace {

class ScriptCommands;
class ScriptContext;

class ScriptRunner {
  public:
    // Both must outlive the runner.
    ScriptRunner(const ScriptCommands& commands, ScriptContext& context);

    Status run_file(const std::filesystem::path& file);
    // `file` names the script in messages.
    Status run_text(std::string_view text, const std::string& file);

    // Commands run so far.
    int commands_run() const { return commands_run_; }

  private:
    Status run_line(const std::string& line);

    const ScriptCommands& commands_;
    ScriptContext& context_;
    int commands_run_ = 0;
};

}  // namespace lakerace
