// `lakerace types [NAME]`: the component types a scene may use, each with its fields (name and
// type) and its operations callable by name (name and argument type), one per line.
#pragma once

#include <ostream>
#include <string>

namespace lakerace {

// Every registered type, or only `name` when it is not empty. Returns the exit status: 1 when
// no type has that name.
int run_types_command(const std::string& name, std::ostream& out, std::ostream& err);

}  // namespace lakerace
