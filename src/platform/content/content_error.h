// One problem found in a content file, said the way a designer can act on it:
// "scenes/garage.json:14: /Canvas/Title: TextLabel.fontSize: expected int, got the text "big"".
#pragma once

#include <string>
#include <vector>

namespace lakerace {

struct ContentError {
    std::string file;         // as the designer knows it: the content root joined with its path
    int line = 0;             // 0 when the problem is with the file as a whole
    std::string object_path;  // "/Canvas/Title"; empty when no object is concerned
    std::string field;        // "TextLabel.fontSize"; empty when no field is concerned
    std::string message;

    std::string to_string() const;
};

// The first error, and how many more there were: one line for the debug log.
std::string summarise(const std::vector<ContentError>& errors);

}  // namespace lakerace
