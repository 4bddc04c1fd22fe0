// The JSON reader behind content files: comments allowed, the line of every value known, and
// the errors a designer meets with the line they are on.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/source_parser.h"
#include "support/param_name.h"

namespace lakerace {
namespace {

TEST(SourceParserTest, EveryValueKnowsTheLineItStartsOn) {
    ParsedSource parsed = parse_source(R"(// a scene
{
  "name": "Title",   /* the label
                        over the start button */
  "size": [
    400,
    60
  ],
  "speed": 2.5
  ,
  "components": [ { "type": "TextLabel" },
    null, true ]
})");
    ASSERT_TRUE(parsed.value) << parsed.error;
    const SourceValue& top = *parsed.value;
    EXPECT_EQ(top.line, 2);
    EXPECT_EQ(top.find("name")->line, 3);
    const SourceValue& size = *top.find("size");
    EXPECT_EQ(size.line, 5);
    EXPECT_EQ(size.items[0].line, 6);
    EXPECT_EQ(size.items[1].line, 7) << "a number at the end of its line";
    EXPECT_EQ(top.find("speed")->line, 9);
    const SourceValue& components = *top.find("components");
    EXPECT_EQ(components.items[0].find("type")->line, 11);
    EXPECT_EQ(components.items[1].line, 12);
    EXPECT_EQ(components.items[2].line, 12);
    // Keys keep the order of the text; sorted, "components" would come first.
    EXPECT_EQ(top.keys, (std::vector<std::string>{"name", "size", "speed", "components"}));
}

TEST(SourceParserTest, NumbersKeepTheirKind) {
    // The last two numbers sit at the limits: 9223372036854775807 is 2^63 - 1, the largest signed
    // 64-bit value, and 18446744073709551615 is 2^64 - 1, which fits only an unsigned one. 1e2
    // equals 100 but counts as a float because of how it is written.
    ParsedSource parsed =
        parse_source("[3, -4, 2.5, 1e2, 9223372036854775807, 18446744073709551615]");
    ASSERT_TRUE(parsed.value);
    const auto& items = parsed.value->items;
    EXPECT_TRUE(items[0].is(SourceValue::Kind::kInt));
    EXPECT_EQ(items[1].integer, -4);
    EXPECT_TRUE(items[2].is(SourceValue::Kind::kFloat));
    EXPECT_TRUE(items[3].is(SourceValue::Kind::kFloat));
    EXPECT_EQ(items[4].integer, 9223372036854775807LL);
    EXPECT_TRUE(items[5].is(SourceValue::Kind::kFloat)) << "too large for a whole number";
}

struct BadText {
    const char* text;
    int line;
    // Compared with the whole message, and also passed to the name generator below as the text
    // that names each case.
    const char* error;
};

class SourceParserErrorTest : public ::testing::TestWithParam<BadText> {};

TEST_P(SourceParserErrorTest, SaysWhatIsWrongAndOnWhichLine) {
    ParsedSource parsed = parse_source(GetParam().text);
    EXPECT_FALSE(parsed.value);
    EXPECT_EQ(parsed.error_line, GetParam().line);
    EXPECT_EQ(parsed.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceParserErrorTest,
    ::testing::Values(
        BadText{"{\n  \"a\": 1\n  \"b\": 2\n}", 3,
                "JSON syntax error: syntax error while parsing object - unexpected string literal; "
                "expected '}'"},
        BadText{"{\n  \"a\": [1, 2\n", 3,
                "JSON syntax error: syntax error while parsing array - unexpected end of input; "
                "expected ']'"},
        BadText{"{ \"a\": 1,\n  \"a\": 2 }", 2, "the key \"a\" is given twice in this object"},
        BadText{"", 1,
                "JSON syntax error: syntax error while parsing value - unexpected end of input; "
                "expected '[', '{', "
                "or a literal"},
        BadText{"{ \"a\": 1e999 }", 1, "JSON syntax error: number overflow parsing '1e999'"},
        BadText{"{}\n{}", 2,
                "JSON syntax error: syntax error while parsing value - unexpected '{'; expected "
                "end of input"}),
    testing::NameByTextAndIndex<&BadText::error>());

TEST(SourceParserTest, NestingIsLimitedSoNoWalkOverTheTreeRunsDeep) {
    // One bracket over the limit and none closed, so the depth error has to come before the
    // complaint about the input ending.
    std::string deep(static_cast<size_t>(kMaxSourceDepth) + 1, '[');
    ParsedSource parsed = parse_source(deep);
    EXPECT_FALSE(parsed.value);
    EXPECT_EQ(parsed.error, "nested more than 128 levels deep");

    // Exactly at the limit, and closed, so depth is the only thing that could refuse it.
    std::string allowed = std::string(static_cast<size_t>(kMaxSourceDepth), '[') +
                          std::string(static_cast<size_t>(kMaxSourceDepth), ']');
    EXPECT_TRUE(parse_source(allowed).value);
}

TEST(SourceParserTest, ValuesPerFileAreBoundedWhereTheBoundIsCrossed) {
    // Objects, lists and scalars all count: the outer list is one value, its items the rest.
    auto list_of = [](long items, const char* item) {
        std::string text = "[\n";
        for (long i = 0; i < items; ++i)
            text += std::string(i ? "," : "") + item;
        return text + "\n]";
    };
    // One less than the limit, because the outer list takes the remaining place.
    EXPECT_TRUE(parse_source(list_of(kMaxSourceValues - 1, "7")).value);
    for (const char* item : {"7", "\"x\"", "{}", "[]"}) {
        ParsedSource parsed = parse_source(list_of(kMaxSourceValues, item));
        EXPECT_FALSE(parsed.value) << item;
        EXPECT_EQ(parsed.error,
                  "more than 250000 values (numbers, strings, lists and objects) in one file");
        EXPECT_EQ(parsed.error_line, 2) << item;
    }
}

}  // namespace
}  // namespace lakerace
