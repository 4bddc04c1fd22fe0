// Sends what a talkative library writes to stderr to the debug log instead, for the few calls
// that print on their own (the sound system's complaints of a missing card, say), so the
// player's terminal stays quiet and the log keeps every word.
#pragma once

#include <cstdio>
#include <string>

namespace lakerace {

// While it lives, everything written to the process's stderr (file descriptor 2) is kept aside;
// when it goes, stderr is put back and each line kept becomes an info line of the debug log,
// after `prefix`. Meant for short spans on one thread: another thread's stderr lines written
// meanwhile go to the log too. When stderr cannot be taken aside it is left as it is.
class StderrToLog {
  public:
    explicit StderrToLog(std::string prefix);
    ~StderrToLog();
    StderrToLog(const StderrToLog&) = delete;
    StderrToLog& operator=(const StderrToLog&) = delete;

  private:
    std::string prefix_;
    std::FILE* kept_ = nullptr;
    int saved_stderr_ = -1;
};

}  // namespace lakerace
