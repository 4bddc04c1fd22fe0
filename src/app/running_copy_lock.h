// One running copy of the game per data directory. A second copy would play on its own copy of
// the progress read at its start and write it over the first's (the score adds up in each), so
// it says so and quits instead; the lock goes with the process, however it ends.
#pragma once

#include <filesystem>

namespace lakerace {

class RunningCopyLock {
  public:
    // Takes the lock file "lakerace.lock" in `data_dir`. Where no lock file can be made (no
    // directory, one that cannot be written) there is no saved progress to share, and it holds
    // nothing.
    explicit RunningCopyLock(const std::filesystem::path& data_dir);
    ~RunningCopyLock();
    RunningCopyLock(const RunningCopyLock&) = delete;
    RunningCopyLock& operator=(const RunningCopyLock&) = delete;

    // Another running copy holds the lock on the same directory.
    bool taken_by_another_copy() const { return taken_elsewhere_; }

  private:
    int fd_ = -1;
    bool taken_elsewhere_ = false;
};

}  // namespace lakerace
