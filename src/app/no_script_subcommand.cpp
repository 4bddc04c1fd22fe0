/*
 * Registers no script command; main() tests for the null pointer returned here.
 */
#include "app/script_subcommand.h"

namespace lakerace {

std::unique_ptr<ScriptSubcommand> ScriptSubcommand::add(CLI::App&, const std::string&) {
    return nullptr;
}

}  // namespace lakerace
