// `lakerace script FILE`: plays a scenario script headless. Only the builds that run scripts
// have it (script_subcommand.cpp, with the SDK test controls); the shipped game links
// no_script_subcommand.cpp and has no such command.
#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace lakerace {

class ScriptSubcommand {
  public:
    // Adds the command to `app`, its --content defaulting to `content`; null in a build
    // without it.
    static std::unique_ptr<ScriptSubcommand> add(CLI::App& app, const std::string& content);

    virtual ~ScriptSubcommand() = default;
    // The command line chose `script`.
    virtual bool chosen() const = 0;
    virtual const std::string& content() const = 0;
    virtual int run(std::ostream& out, std::ostream& err) const = 0;
};

}  // namespace lakerace
