// Runs a function in a forked child, for tests that need a second process or one to kill.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace lakerace {

// The child exits with the function's return value (3 if it throws) without running the parent's
// atexit handlers or test framework. A child still running when the object goes away is killed,
// so a failed assertion in the parent never leaves one behind.
class ChildProcess {
  public:
    explicit ChildProcess(const std::function<int()>& body) : pid_(::fork()) {
        if (pid_ == 0) {
            int code = 3;
            try {
                code = body();
            } catch (...) {
            }
            ::_exit(code);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void kill_hard() const { ::kill(pid_, SIGKILL); }

    // The raw waitpid status; nullopt if waiting failed.
    std::optional<int> wait() {
        int status = 0;
        const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return reaped ? std::optional<int>(status) : std::nullopt;
    }

  private:
    pid_t pid_;
};

}  // namespace lakerace
