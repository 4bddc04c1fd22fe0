// What a content file may cost to refuse: the loader runs in a child process, whose peak
// resident memory is read back after it gave up on a file of the largest size allowed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "content_fixture.h"
#include "platform/core/scene.h"
#include "support/child_process.h"

namespace lakerace::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The peak resident set of this process in kB, from /proc/self/status.
long peak_resident_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    }
    return -1;
}

// Starts the peak over from what the process holds now (Linux 4.0 and later).
bool reset_peak_resident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

class ContentMemoryTest : public ContentFixture {};

TEST_F(ContentMemoryTest, AFullSizeFileOfNumbersIsRefusedWithinAHundredMegabytes) {
    if (kSanitized)
        GTEST_SKIP() << "sanitizers keep freed memory in quarantine, so the peak says nothing";
    // One list of about 8.4 million small numbers, just under the size limit.
    const size_t numbers = (ContentLoader::kMaxFileBytes - 2) / 2;
    std::string text = "[0";
    text.reserve(ContentLoader::kMaxFileBytes);
    for (size_t i = 1; i < numbers; ++i)
        text += ",0";
    text += "]";
    ASSERT_LE(text.size(), ContentLoader::kMaxFileBytes);
    write_scene("huge", text);
    text = std::string();
    use_content({"huge"});

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    ChildProcess loader_run([&] {
        close(report[0]);
        if (!reset_peak_resident())
            return 4;
        Scene scratch(engine_, "scratch");
        std::vector<ContentError> errors = loader_->read_scene("huge", scratch);
        const long peak_kb = peak_resident_kb();
        std::string message = std::to_string(peak_kb) + "\n" +
                              (errors.empty() ? "(accepted)" : errors.front().to_string());
        return ::write(report[1], message.data(), message.size()) ==
                       static_cast<ssize_t>(message.size())
                   ? 0
                   : 5;
    });
    close(report[1]);
    std::string message;
    char buffer[512];
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<size_t>(got));
    close(report[0]);
    const std::optional<int> status = loader_run.wait();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the loader's child failed (status " << status.value_or(-1) << "): " << message;

    const size_t newline = message.find('\n');
    ASSERT_NE(newline, std::string::npos) << message;
    const long peak_kb = std::stol(message.substr(0, newline));
    const std::string error = message.substr(newline + 1);
    EXPECT_NE(error.find("huge.json:1: more than 250000 values"), std::string::npos) << error;
    EXPECT_LT(peak_kb, 100 * 1024) << "peak resident memory while refusing the file";
    RecordProperty("peak_resident_kb", std::to_string(peak_kb));
    std::cout << "peak resident memory refusing a " << ContentLoader::kMaxFileBytes
              << "-byte file of " << numbers << " numbers: " << peak_kb << " kB\n";
}

}  // namespace
}  // namespace lakerace::testing
