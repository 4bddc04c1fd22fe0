// The process's stderr sent to a file while one lives, as a stand-in for the player's terminal:
// what reaches it, whether through the C library's stream or straight to the descriptor.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace lakerace::testing {

class StderrFile {
  public:
    StderrFile() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        real_ = ::dup(STDERR_FILENO);
        if (file_ && real_ >= 0)
            (void)::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StderrFile() {
        std::fflush(stderr);
        if (real_ >= 0) {
            (void)::dup2(real_, STDERR_FILENO);
            ::close(real_);
        }
        if (file_)
            std::fclose(file_);
    }
    StderrFile(const StderrFile&) = delete;
    StderrFile& operator=(const StderrFile&) = delete;

    // Everything written to stderr so far.
    std::string text() {
        std::fflush(stderr);
        std::string text;
        if (!file_)
            return text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

  private:
    std::FILE* file_ = nullptr;
    int real_ = -1;
};

}  // namespace lakerace::testing
