/*
 * Checks two scoped ways of catching output: nested log captures, where the innermost open one
 * takes the lines, and a guard that turns text printed to stderr into log lines. Both work through
 * their lifetime, so the inner blocks decide what is caught where.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/stderr_to_log.h"
#include "support/stderr_file.h"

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

TEST(StderrToLogTest, WhatALibraryPrintsMeanwhileGoesToTheLogAndTheTerminalComesBack) {
    // Set up before the guard, so that what the guard restores at its end leads back here and
    // "after" lands in this file.
    testing::StderrFile terminal;
    ScopedLogCapture log;
    std::fputs("before\n", stderr);
    {
        StderrToLog quiet("sound: ");
        // Through the C library's stream and straight to the descriptor, as libraries write,
        // the last line without its newline.
        std::fputs("ALSA lib one\n\nALSA lib two\n", stderr);
        ASSERT_EQ(::write(STDERR_FILENO, "no newline", 10), 10);
    }
    std::fputs("after\n", stderr);
    EXPECT_EQ(terminal.text(), "before\nafter\n");
    std::vector<std::string> lines;
    for (const LogLine& line : log.sink().lines())
        lines.push_back(line.text);
    // The blank line between the two ALSA lines yields no entry, and the unfinished last line is
    // delivered by the time the guard is gone.
    EXPECT_EQ(lines, (std::vector<std::string>{"sound: ALSA lib one", "sound: ALSA lib two",
                                               "sound: no newline"}));
}

}  // namespace
}  // namespace lakerace
