/*
 * Keeps an exclusive advisory lock on an open file for as long as the object lives.
 */
#include "app/running_copy_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace lakerace {

RunningCopyLock::RunningCopyLock(const std::filesystem::path& data_dir) {
    if (data_dir.empty())
        return;
    std::error_code ignored;
    std::filesystem::create_directories(data_dir, ignored);
    fd_ = ::open((data_dir / "lakerace.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it; any failure but a held lock leaves
        // the flag false.
        taken_elsewhere_ = errno == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
    }
}

RunningCopyLock::~RunningCopyLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace lakerace
