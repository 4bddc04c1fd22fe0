// Readable names for the cases of a parameterised suite: a case's own words made into a test
// name ("top-left at the reference size" gives TopLeftAtTheReferenceSize), so a failure names
// the case, not its number.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace lakerace::testing {

// `text`'s letters and digits, each word capitalised, at most `longest` of them.
inline std::string readable_name(std::string_view text, size_t longest = 60) {
    std::string name;
    bool word_start = true;
    for (char c : text) {
        if (name.size() >= longest)
            break;
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            word_start = false;
        } else {
            word_start = true;
        }
    }
    return name.empty() ? "Case" : name;
}

// Names each case by its `what` field.
struct NameByWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return readable_name(info.param.what);
    }
};

// Names each case by `text(case)` and its place in the list, for cases whose words may repeat.
template <auto Text>
struct NameByTextAndIndex {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return readable_name(info.param.*Text, 40) + "_" + std::to_string(info.index);
    }
};

}  // namespace lakerace::testing
