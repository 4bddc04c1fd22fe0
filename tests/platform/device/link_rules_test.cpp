/*
 * Runs a table of links through the check that decides whether a link may be opened, and compares
 * either success or the full refusal message. The rows cover the scheme, then the host, then
 * forbidden characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/link_rules.h"

namespace lakerace {
namespace {

TEST(LinkRules, OnlyWellFormedHttpsLinksAreOpened) {
    struct Case {
        // A std::string and not a C string, because one row holds a zero byte that would otherwise
        // end the link early.
        std::string url;
        const char* refusal;  // nullptr: opened
    };
    // The scheme is matched in lower case only, so "HTTPS:" is refused. Shell characters such as
    // the semicolon are accepted, while spaces and control characters are not. The length 22 in
    // the last row counts 20 characters of address, the zero byte and the "x".
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=com.example.lake", nullptr},
        {"https://example.com", nullptr},
        {"https://example.com/a;b&c=$(id)", nullptr},
        {"http://play.google.com/store", "only https links are opened"},
        {"HTTPS://example.com", "only https links are opened"},
        {"file:///etc/passwd", "only https links are opened"},
        {"javascript:alert(1)", "only https links are opened"},
        {"--help", "only https links are opened"},
        {"", "only https links are opened"},
        {"https://", "it names no host"},
        {"https:///etc/passwd", "it names no host"},
        {"https://example.com/a b", "it holds a space or a control character"},
        {"https://example.com/\n--new-window", "it holds a space or a control character"},
        {std::string("https://example.com/\0x", 22), "it holds a space or a control character"},
    };
    for (const Case& c : cases) {
        Status status = check_openable_link(c.url);
        if (!c.refusal) {
            EXPECT_TRUE(status.ok()) << c.url << ": " << status.message();
            continue;
        }
        // The message quotes the link as given, so even the zero byte and the line break must
        // appear in it unchanged.
        EXPECT_EQ(status.message(), "link \"" + c.url + "\" was not opened: " + c.refusal);
    }
}

}  // namespace
}  // namespace lakerace
