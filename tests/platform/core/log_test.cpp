/*
 * Checks that a log line goes only to the innermost live capture, so captures nest and the outer
 * one receives lines again once the inner one leaves its scope.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace lakerace {
namespace {

TEST(LogTest, NestedCapturesEachSeeTheirOwnLinesAndTheOuterOneResumes) {
    ScopedLogCapture outer;
    debug_log::info("before");
    {
        ScopedLogCapture inner;
        debug_log::error("inside");
        ASSERT_EQ(inner.sink().lines().size(), 1u);
        EXPECT_EQ(inner.sink().lines()[0].level, LogLevel::kError);
    }
    debug_log::info("after");
    EXPECT_TRUE(outer.sink().contains("before"));
    EXPECT_FALSE(outer.sink().contains("inside"));
    EXPECT_TRUE(outer.sink().contains("after"));
}

}  // namespace
}  // namespace lakerace
