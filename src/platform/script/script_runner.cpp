/*
 * Feeds a script to the command table line by line until one fails. Control runs from run_file
 * through run_text, which counts lines from 1 and puts file and line in front of a failure, to
 * run_line, which splits, matches, checks the argument count and calls the handler. The count
 * check comes first, so a handler can rely on having min_args arguments.
 */
#include "platform/script/script_runner.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_line.h"

namespace lakerace {

ScriptRunner::ScriptRunner(const ScriptCommands& commands, ScriptContext& context)
    : commands_(commands), context_(context) {}

Status ScriptRunner::run_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Status::failure(fmt::format("{}: cannot read the script", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return run_text(text.str(), file.string());
}

Status ScriptRunner::run_text(std::string_view text, const std::string& file) {
    int line_number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++line_number;
        Status status = run_line(std::string(text.substr(start, end - start)));
        if (!status.ok())
            return Status::failure(fmt::format("{}:{}: {}", file, line_number, status.message()));
        // For a last line without a newline, end is the text size, so start passes it and the loop
        // ends. A closing newline adds no extra line.
        start = end + 1;
    }
    return Status::success();
}

Status ScriptRunner::run_line(const std::string& line) {
    std::string error;
    auto words = split_script_line(line, error);
    if (!words)
        return Status::failure(error);
    // Blank and comment lines succeed without counting as commands.
    if (words->empty())
        return Status::success();
    size_t name_words = 0;
    const ScriptCommand* command = commands_.match(*words, name_words);
    if (!command) {
        return Status::failure(fmt::format(
            "unknown command \"{}\" (lakerace script --help lists the commands)", words->front()));
    }
    // For "expect text /Canvas/Title Hi" the name takes two words, leaving two arguments.
    ScriptArgs args(words->begin() + static_cast<std::ptrdiff_t>(name_words), words->end());
    int count = static_cast<int>(args.size());
    if (count < command->min_args || (command->max_args >= 0 && count > command->max_args)) {
        return Status::failure(fmt::format("usage: {} {}", command->name, command->usage));
    }
    // Counted before the handler runs, so a command that fails is included while one refused above
    // is not.
    ++commands_run_;
    return command->handler(args, context_);
}

}  // namespace lakerace
