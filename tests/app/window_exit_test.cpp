// The lakerace program in a real window: it ends promptly on SIGTERM and SIGINT in every state,
// ends with a line of its own when the X server goes away, keeps its memory flat when the
// offscreen driver draws frame after frame, and starts where its progress cannot be saved. The
// program runs as a child process, on an Xvfb server of its own.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/sqlite_prefs_store.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kXvfb = "/usr/bin/Xvfb";
// In a sanitizer build the GL driver's own allocations, made in modules it unloads again, are
// reported as leaks at exit and would turn every run into a failure.
constexpr const char* kNoDriverLeakReports = "ASAN_OPTIONS=detect_leaks=0";

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
// A sanitized game ends as promptly but takes longer over its start and its exit (the leak
// check, shadow memory), so the limits on how soon it shows and is gone stretch by this much.
constexpr int kExitSlowdown = kSanitized ? 3 : 1;
// Far beyond any start or exit the tests accept, so a hung program fails instead of stalling
// the run.
constexpr milliseconds kGiveUp = milliseconds(15000) * kExitSlowdown;

// A child process started from argv with `env` added to this one's environment, stdout and
// stderr into `output`.
class Program {
  public:
    Program(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::filesystem::path& output, int keep_fd = -1) {
        pid_ = ::fork();
        if (pid_ != 0)
            return;
        for (const std::string& setting : env)
            ::putenv(const_cast<char*>(setting.c_str()));
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd) {
            if (fd != keep_fd)
                ::close(fd);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }
    void signal(int number) const { ::kill(pid_, number); }

    // The waitpid status and peak memory once it has ended, or nothing after `limit`.
    struct Ending {
        int status = 0;
        long peak_kb = 0;
        milliseconds after{0};
    };
    std::optional<Ending> wait_for_end(milliseconds limit) {
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < limit) {
            int status = 0;
            rusage usage{};
            if (::wait4(pid_, &status, WNOHANG, &usage) == pid_) {
                pid_ = -1;
                return Ending{status, usage.ru_maxrss,
                              std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
            }
            std::this_thread::sleep_for(milliseconds(5));
        }
        return std::nullopt;
    }

  private:
    pid_t pid_ = -1;
};

std::string describe(int status) {
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

class WindowExitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::access(kXvfb, X_OK) != 0)
            GTEST_SKIP() << "Xvfb cannot start: " << kXvfb << " is not installed";
        int display_pipe[2];
        ASSERT_EQ(::pipe(display_pipe), 0);
        xvfb_.emplace(std::vector<std::string>{kXvfb, "-displayfd", std::to_string(display_pipe[1]),
                                               "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                      std::vector<std::string>{}, dir_.path() / "xvfb.out", display_pipe[1]);
        ::close(display_pipe[1]);
        std::string number;
        char c = 0;
        while (::read(display_pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(display_pipe[0]);
        if (number.empty())
            GTEST_SKIP() << "Xvfb cannot start: " << read_file(dir_.path() / "xvfb.out");
        display_ = ":" + number;
    }

    // ThreadSanitizer's suppressions of the GL driver's own reports come with the test
    // preset's environment (tests/sanitizers/tsan.supp).
    std::vector<std::string> game_env() const {
        return {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy",
                "XDG_STATE_HOME=" + (dir_.path() / "state").string(), kNoDriverLeakReports};
    }
    std::vector<std::string> game_argv(const std::string& scene) const {
        std::vector<std::string> argv = {LAKERACE_BINARY, "--verbose", "--offline", "--data-dir",
                                         (dir_.path() / "data").string()};
        if (!scene.empty()) {
            argv.push_back("--scene");
            argv.push_back(scene);
        }
        return argv;
    }
    // Empty until the game has started writing.
    std::string game_output() const {
        const std::filesystem::path out = dir_.path() / "game.out";
        return std::filesystem::exists(out) ? read_file(out) : std::string();
    }

    // Waits until the game says its window shows a scene, then lets it draw a little.
    bool wait_until_shown(Program& game) {
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < kGiveUp) {
            if (game_output().find("the window shows scene") != std::string::npos) {
                std::this_thread::sleep_for(milliseconds(500));
                return true;
            }
            if (game.wait_for_end(milliseconds(20)))
                return false;
        }
        return false;
    }

    TempDir dir_;
    std::optional<Program> xvfb_;
    std::string display_;
};

struct StopCase {
    const char* name;
    const char* scene;  // "" for the menu
    int signal;
    // How long the scene runs before the signal: the menu's start panel opens over the title
    // after six seconds.
    milliseconds runs_for{0};
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowSignalTest : public WindowExitTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(WindowSignalTest, EndsWithinASecond) {
    Program game(game_argv(GetParam().scene), game_env(), dir_.path() / "game.out");
    ASSERT_TRUE(wait_until_shown(game)) << game_output();
    std::this_thread::sleep_for(GetParam().runs_for);
    game.signal(GetParam().signal);
    const std::optional<Program::Ending> ending = game.wait_for_end(kGiveUp);
    ASSERT_TRUE(ending) << "still running " << kGiveUp.count() << " ms after the signal";
    EXPECT_LT(ending->after, milliseconds(1000) * kExitSlowdown);
    EXPECT_TRUE(WIFEXITED(ending->status) && WEXITSTATUS(ending->status) == 128 + GetParam().signal)
        << describe(ending->status) << "\n"
        << game_output();
    std::cout << GetParam().name << ": ended " << ending->after.count() << " ms after the signal\n";
}

INSTANTIATE_TEST_SUITE_P(
    States, WindowSignalTest,
    ::testing::Values(StopCase{"MenuSigterm", "", SIGTERM}, StopCase{"MenuSigint", "", SIGINT},
                      StopCase{"GarageSigterm", "garage", SIGTERM},
                      StopCase{"StartPanelSigterm", "", SIGTERM, milliseconds(7000)},
                      StopCase{"RaceSigterm", "race_track_lake", SIGTERM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowExitTest, ALostDisplayEndsTheRaceWithinTwoSecondsWithALine) {
    Program game(game_argv("race_track_lake"), game_env(), dir_.path() / "game.out");
    ASSERT_TRUE(wait_until_shown(game)) << game_output();
    xvfb_->signal(SIGKILL);
    const std::optional<Program::Ending> ending = game.wait_for_end(kGiveUp);
    ASSERT_TRUE(ending) << "still running " << kGiveUp.count() << " ms after the display went";
    EXPECT_LT(ending->after, milliseconds(2000) * kExitSlowdown);
    EXPECT_TRUE(WIFEXITED(ending->status) && WEXITSTATUS(ending->status) != 0)
        << describe(ending->status) << "\n"
        << game_output();
    EXPECT_THAT(game_output(),
                ::testing::HasSubstr("lost the connection to the X display, so the game ends"));
    std::cout << "ended " << ending->after.count() << " ms after the display went\n";
}

// The game drawing two offscreen frames of its menu on `data_dir`; its output and log.
struct OffscreenStart {
    std::optional<Program::Ending> ending;
    std::string output;
    std::string log;
};

OffscreenStart start_offscreen(const TempDir& dir, const std::filesystem::path& data_dir) {
    Program game({LAKERACE_BINARY, "--offline", "--data-dir", data_dir.string(), "--screenshot",
                  (dir.path() / "start.png").string(), "--frames", "2"},
                 {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                  "XDG_STATE_HOME=" + (dir.path() / "state").string(), kNoDriverLeakReports},
                 dir.path() / "start.out");
    OffscreenStart start{
        .ending = game.wait_for_end(milliseconds(120000)), .output = {}, .log = {}};
    start.output = read_file(dir.path() / "start.out");
    const std::filesystem::path log = dir.path() / "state" / "lakerace" / "lakerace.log";
    start.log = std::filesystem::exists(log) ? read_file(log) : std::string();
    return start;
}

TEST(WindowStartTest, PlaysOnWhereProgressCannotBeSavedAndQuitsBesideARunningCopy) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    write_file(data, "a file where the data directory belongs");
    const OffscreenStart unsaved = start_offscreen(dir, data);
    ASSERT_TRUE(unsaved.ending);
    EXPECT_EQ(describe(unsaved.ending->status), "exit 0") << unsaved.output;
    EXPECT_THAT(unsaved.log,
                ::testing::HasSubstr("error: prefs: cannot create the prefs directory '" +
                                     data.string() + "': Not a directory; playing on"));

    std::filesystem::remove(data);
    std::filesystem::create_directory(data);
    const int held = ::open((data / "lakerace.lock").c_str(), O_RDONLY | O_CREAT, 0644);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const OffscreenStart beside = start_offscreen(dir, data);
    ::close(held);
    ASSERT_TRUE(beside.ending);
    EXPECT_EQ(describe(beside.ending->status), "exit 1") << beside.output;
    const std::string quits = "another copy of the game is running on the saved progress in " +
                              data.string() + "; this one quits";
    EXPECT_THAT(beside.log, ::testing::HasSubstr(quits)) << "the refusal is not in the log";
    EXPECT_THAT(beside.output, ::testing::HasSubstr(quits));
    EXPECT_FALSE(std::filesystem::exists(data / SqlitePrefsStore::kFileName));
}

// Peak memory of the game drawing `frames` offscreen frames of its menu, in kB.
long offscreen_peak_kb(const TempDir& dir, int frames) {
    Program game(
        {LAKERACE_BINARY, "--offline", "--data-dir", (dir.path() / "data").string(), "--screenshot",
         (dir.path() / "last.png").string(), "--frames", std::to_string(frames)},
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
         "XDG_STATE_HOME=" + (dir.path() / "state").string(), kNoDriverLeakReports},
        dir.path() / "offscreen.out");
    const std::optional<Program::Ending> ending = game.wait_for_end(milliseconds(120000));
    if (!ending || !WIFEXITED(ending->status) || WEXITSTATUS(ending->status) != 0) {
        ADD_FAILURE() << "the offscreen run failed: "
                      << (ending ? describe(ending->status) : "timed out") << "\n"
                      << read_file(dir.path() / "offscreen.out");
        return 0;
    }
    return ending->peak_kb;
}

TEST(WindowOffscreenTest, MemoryStaysFlatOverManyFrames) {
    if (kSanitized)
        GTEST_SKIP() << "sanitizers keep freed memory in quarantine, so the peak says nothing";
    TempDir dir;
    // Without a flush per frame the driver queues every frame: about 0.2 MB each on the menu.
    const long few = offscreen_peak_kb(dir, 60);
    const long many = offscreen_peak_kb(dir, 660);
    EXPECT_LT(many - few, 10 * 1024)
        << "peak " << few << " kB after 60 frames, " << many << " kB after 660";
    std::cout << "peak " << few << " kB after 60 offscreen frames, " << many << " kB after 660\n";
}

}  // namespace
}  // namespace lakerace
