/*
 * Writes and reads whole files through POSIX calls. replace_file writes the new bytes to a sibling
 * file, syncs it, renames it over the target and then syncs the directory; a failure before the
 * rename leaves the old file as it was. These steps go through a DiskWrites, and system_disk gives
 * the one that acts on the real disk. read_small_file reads a regular file up to a size limit, and
 * escaped turns bytes into printable ASCII.
 */
#include "platform/core/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace lakerace {
namespace fs = std::filesystem;

namespace {

// The error number is passed in, since a close made before the message is built may overwrite
// errno.
Status failure(std::string_view what, const fs::path& path, int error) {
    return Status::failure(
        fmt::format("cannot {} {}: {}", what, path.string(), std::strerror(error)));
}

class SystemDisk final : public DiskWrites {
  public:
    Status write(const fs::path& path, std::string_view bytes) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return failure("write", path, errno);
        // A write may take only part of the bytes: if 4096 of 10000 go out, the next round offers
        // the remaining 5904.
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0) {
                const int error = errno;
                ::close(fd);
                return failure("write", path, error);
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        // A close can report a write the cache could not place (NFS, a full quota).
        return ::close(fd) == 0 ? Status::success() : failure("write", path, errno);
    }

    Status sync(const fs::path& path) override {
        // fsync puts the file's data on the disk whichever descriptor asks.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return failure("sync", path, errno);
        const int synced = ::fsync(fd);
        const int error = errno;
        ::close(fd);
        return synced == 0 ? Status::success() : failure("sync", path, error);
    }

    Status rename(const fs::path& from, const fs::path& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0)
            return failure("put in place", to, errno);
        return Status::success();
    }

    // The qualified name is needed: unqualified, the call would find this member and recurse.
    void sync_directory(const fs::path& dir) override { lakerace::sync_directory(dir); }
};

}  // namespace

DiskWrites& system_disk() {
    static SystemDisk disk;
    return disk;
}

// Best effort: a failure is not reported. An empty path stands for the current directory, because
// parent_path() of a bare file name is empty.
void sync_directory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

Status replace_file(const fs::path& path, std::string_view bytes, DiskWrites& disk) {
    // "a.json" becomes "a.json.new" in the same directory, as a rename cannot cross file systems.
    // A leftover from a failed attempt does no harm, because SystemDisk truncates the file when it
    // opens it.
    fs::path fresh = path;
    fresh += ".new";
    if (Status written = disk.write(fresh, bytes); !written.ok())
        return written;
    // Synced before the rename: renamed first, a power cut could leave the name on an empty file.
    if (Status synced = disk.sync(fresh); !synced.ok())
        return synced;
    if (Status renamed = disk.rename(fresh, path); !renamed.ok())
        return renamed;
    disk.sync_directory(path.parent_path());
    return Status::success();
}

// `error` must be empty on entry: the end of the read takes an empty `error` as success. An empty
// file gives an empty string, not nullopt.
std::optional<std::string> read_small_file(const fs::path& path, size_t max_bytes,
                                           std::string& error) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the file type
    // can be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("it cannot be opened: {}", std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &info) != 0) {
        error = fmt::format("it cannot be read: {}", std::strerror(errno));
    } else if (S_ISDIR(info.st_mode)) {
        error = "it is a directory";
    } else if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
    } else if (static_cast<uintmax_t>(info.st_size) > max_bytes) {
        error = fmt::format("it holds {} bytes, more than the {} it may", info.st_size, max_bytes);
    } else {
        // One byte more than the bound, to see a file that grew since fstat.
        std::string buffer(max_bytes + 1, '\0');
        size_t got = 0;
        // Loops because a read may return less than asked. With a limit of 100 the buffer holds
        // 101: a file of 100 bytes ends with got at 100 and is accepted, while one that has grown
        // fills the buffer to 101 and is refused.
        while (got < buffer.size()) {
            const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n < 0)
                    error = fmt::format("it cannot be read: {}", std::strerror(errno));
                break;
            }
            got += static_cast<size_t>(n);
        }
        if (got > max_bytes)
            error = fmt::format("it holds more than the {} bytes it may", max_bytes);
        else if (error.empty())
            bytes = buffer.substr(0, got);
    }
    ::close(fd);
    return bytes;
}

std::string escaped(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        switch (c) {
            case '"':
                text += "\\\"";
                break;
            case '\\':
                text += "\\\\";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\t':
                text += "\\t";
                break;
            default:
                // Bytes from 0x80 up fail this test whether char is signed or not. The cast keeps
                // them to two digits, so the UTF-8 bytes of "é" come out as \xc3\xa9.
                if (c >= 0x20 && c < 0x7f)
                    text += c;
                else
                    text += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        }
    }
    return text;
}

}  // namespace lakerace
