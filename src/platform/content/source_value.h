// A JSON value read from a content file, with the line it starts on, so every error the loader
// finds can point a designer at the right line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lakerace {

struct SourceValue {
    enum class Kind { kNull, kBool, kInt, kFloat, kString, kArray, kObject };

    Kind kind = Kind::kNull;
    int line = 0;
    bool boolean = false;
    long long integer = 0;
    double number = 0.0;
    std::string text;
    // kArray: the elements; kObject: the member values, in file order, keyed by `keys`.
    std::vector<SourceValue> items;
    std::vector<std::string> keys;

    bool is(Kind k) const { return kind == k; }
    bool is_number() const { return kind == Kind::kInt || kind == Kind::kFloat; }
    // The member `key` of an object, or nullptr.
    const SourceValue* find(std::string_view key) const;
    // "a string", "a number", "an object" ... for error messages.
    std::string describe() const;
};

}  // namespace lakerace
