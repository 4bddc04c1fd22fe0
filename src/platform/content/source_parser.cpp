#include "platform/content/source_parser.h"

#include <cstddef>
#include <iterator>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace lakerace {

namespace {

// Follows the parser through the text. When the parser reports a value it has just read the
// value's last character (a number also one character past it, never a significant one on
// another line), so the line of the last significant character is the value's line: JSON
// scalars never span lines, and an object or array is reported at its opening bracket.
struct LineTracker {
    int line = 1;
    int value_line = 1;

    void consume(char c) {
        if (c == '\n') {
            ++line;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            value_line = line;
        }
    }
};

class TrackingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* at, LineTracker* tracker) : at_(at), tracker_(tracker) {}

    reference operator*() const { return *at_; }
    TrackingIterator& operator++() {
        tracker_->consume(*at_);
        ++at_;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const TrackingIterator& a, const TrackingIterator& b) {
        return a.at_ == b.at_;
    }

  private:
    const char* at_;
    LineTracker* tracker_;
};

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line 3, column 7:
// syntax error while parsing ..."; the line comes from us, so keep only what went wrong.
std::string syntax_problem(const std::string& what) {
    auto column = what.find("column ");
    auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos)
        return what.substr(colon + 2);
    auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

class TreeBuilder {
  public:
    using json = nlohmann::json;

    explicit TreeBuilder(const LineTracker& tracker) : tracker_(tracker) {}

    bool null() { return add(SourceValue::Kind::kNull); }
    bool boolean(bool value) {
        SourceValue v = make(SourceValue::Kind::kBool);
        v.boolean = value;
        return add(std::move(v));
    }
    bool number_integer(json::number_integer_t value) {
        SourceValue v = make(SourceValue::Kind::kInt);
        v.integer = value;
        return add(std::move(v));
    }
    bool number_unsigned(json::number_unsigned_t value) {
        // Past the range of a long long, like any larger number: a float, refused where a
        // whole number is wanted.
        if (value > static_cast<json::number_unsigned_t>(std::numeric_limits<long long>::max())) {
            SourceValue v = make(SourceValue::Kind::kFloat);
            v.number = static_cast<double>(value);
            return add(std::move(v));
        }
        return number_integer(static_cast<json::number_integer_t>(value));
    }
    bool number_float(json::number_float_t value, const std::string&) {
        SourceValue v = make(SourceValue::Kind::kFloat);
        v.number = value;
        return add(std::move(v));
    }
    bool string(std::string& value) {
        SourceValue v = make(SourceValue::Kind::kString);
        v.text = std::move(value);
        return add(std::move(v));
    }
    bool binary(json::binary_t&) { return fail("binary values are not JSON text"); }

    bool start_object(std::size_t) { return open(SourceValue::Kind::kObject); }
    bool key(std::string& name) {
        SourceValue& object = open_.back();
        for (const std::string& existing : object.keys) {
            if (existing == name)
                return fail(fmt::format("the key \"{}\" is given twice in this object", name));
        }
        object.keys.push_back(std::move(name));
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(SourceValue::Kind::kArray); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        if (error_.empty()) {
            error_line_ = tracker_.line;
            error_ = "JSON syntax error: " + syntax_problem(error.what());
        }
        return false;
    }

    ParsedSource result() {
        ParsedSource parsed;
        if (!error_.empty()) {
            parsed.error_line = error_line_;
            parsed.error = error_;
        } else {
            parsed.value = std::move(root_);
        }
        return parsed;
    }

  private:
    SourceValue make(SourceValue::Kind kind) const {
        SourceValue v;
        v.kind = kind;
        v.line = tracker_.value_line;
        return v;
    }
    bool add(SourceValue::Kind kind) { return add(make(kind)); }
    bool add(SourceValue value) {
        if (!count_value())
            return false;
        place(std::move(value));
        return true;
    }
    void place(SourceValue value) {
        if (open_.empty()) {
            root_ = std::move(value);
        } else {
            open_.back().items.push_back(std::move(value));
        }
    }
    bool open(SourceValue::Kind kind) {
        if (static_cast<int>(open_.size()) >= kMaxSourceDepth)
            return fail(fmt::format("nested more than {} levels deep", kMaxSourceDepth));
        if (!count_value())
            return false;
        open_.push_back(make(kind));
        return true;
    }
    bool close() {
        SourceValue done = std::move(open_.back());
        open_.pop_back();
        place(std::move(done));
        return true;
    }
    // Checked before a value is stored, so a refused file never costs more than the bound.
    bool count_value() {
        if (++values_ <= kMaxSourceValues)
            return true;
        return fail(
            fmt::format("more than {} values (numbers, strings, lists and objects) in "
                        "one file",
                        kMaxSourceValues));
    }
    bool fail(std::string message) {
        error_line_ = tracker_.value_line;
        error_ = std::move(message);
        return false;
    }

    const LineTracker& tracker_;
    std::vector<SourceValue> open_;
    SourceValue root_;
    long values_ = 0;
    int error_line_ = 0;
    std::string error_;
};

}  // namespace

ParsedSource parse_source(std::string_view text) {
    LineTracker tracker;
    TreeBuilder builder(tracker);
    TrackingIterator first(text.data(), &tracker);
    TrackingIterator last(text.data() + text.size(), &tracker);
    nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                              /*strict=*/true, /*ignore_comments=*/true);
    return builder.result();
}

}  // namespace lakerace
