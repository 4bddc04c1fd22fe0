// The content root's build list (build_list.json): the scenes the game may load, in order (the
// first is where it starts), and the object templates code may create. A name becomes a file
// path only by being listed here, and a listed name is plain letters, digits, '_' and '-'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_error.h"

namespace lakerace {

class BuildList {
  public:
    static constexpr std::string_view kFileName = "build_list.json";

    // Reads the text of build_list.json; what is wrong goes to `errors`.
    static BuildList read(std::string_view text, const std::string& file,
                          std::vector<ContentError>& errors);

    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<std::string>& templates() const { return templates_; }
    bool has_scene(std::string_view name) const;
    bool has_template(std::string_view name) const;

  private:
    std::vector<std::string> scenes_;
    std::vector<std::string> templates_;
};

// Letters, digits, '_' and '-', 1 to 64 of them: safe as a file name on every system.
bool is_content_name(std::string_view name);

}  // namespace lakerace
