/*
 * Answers questions about a database file and its companions by looking at names and first bytes,
 * without opening it through SQLite. The checks change nothing on disk, and the filesystem queries
 * take an error code instead of throwing. The answers hold only for the moment of the call.
 */
#include "platform/prefs/prefs_files.h"

#include <ctime>
#include <fstream>
#include <initializer_list>
#include <system_error>

namespace lakerace::prefs_files {
namespace fs = std::filesystem;

namespace {

std::string utc_timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
    return std::string(text.data(), length);
}

// Whether the file starts with one of `magics`.
bool starts_with_any(const fs::path& path, std::initializer_list<std::string_view> magics) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 8> start{};
    in.read(start.data(), start.size());
    // A file shorter than a magic gives a shorter view, which cannot match it, so an empty journal
    // counts as none.
    const std::string_view got(start.data(), static_cast<size_t>(in.gcount()));
    for (std::string_view magic : magics) {
        if (got.starts_with(magic)) {
            return true;
        }
    }
    return false;
}

}  // namespace

fs::path with_suffix(const fs::path& path, std::string_view suffix) {
    // Joined as text, since the path operator / would add a separator: "prefs.db" with "-wal"
    // gives "prefs.db-wal".
    return fs::path(path.native() + std::string(suffix));
}

// Appended, not prepended: "'" + path.string() makes GCC 12 at -O3 warn of a memcpy overlap
// (-Wrestrict) that cannot happen.
std::string quoted(const fs::path& path) {
    return std::string("'").append(path.native()).append("'");
}

bool name_taken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool is_plain_file(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(fs::status(path, ignored));
}

bool any_companion_exists(const fs::path& path) {
    for (std::string_view suffix : kCompanionSuffixes) {
        if (name_taken(with_suffix(path, suffix))) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> present_suffixes(const fs::path& path) {
    std::vector<std::string> present;
    if (name_taken(path)) {
        // The empty suffix stands for the database, so with_suffix turns every entry back into a
        // path.
        present.emplace_back();
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        if (name_taken(with_suffix(path, suffix))) {
            present.emplace_back(suffix);
        }
    }
    return present;
}

bool has_pending_journal(const fs::path& path) {
    // The magic numbers SQLite starts a rollback journal and a WAL with; anything else beside the
    // database is no journal SQLite could replay.
    using namespace std::string_view_literals;
    const fs::path journal = with_suffix(path, "-journal");
    const fs::path wal = with_suffix(path, "-wal");
    // The file type is checked before the content, because opening a FIFO to read its magic would
    // block.
    return (is_plain_file(journal) &&
            starts_with_any(journal, {"\xd9\xd5\x05\xf9\x20\xa1\x63\xd7"sv})) ||
           (is_plain_file(wal) &&
            starts_with_any(wal, {"\x37\x7f\x06\x82"sv, "\x37\x7f\x06\x83"sv}));
}

bool has_sqlite_header(const fs::path& path) {
    // The explicit length keeps the closing zero byte, which is part of the header and which a
    // plain string literal conversion would drop.
    constexpr std::string_view kHeader("SQLite format 3\0", 16);
    std::ifstream in(path, std::ios::binary);
    std::array<char, kHeader.size()> start{};
    in.read(start.data(), start.size());
    const auto got = static_cast<size_t>(in.gcount());
    // A file of 1 to 15 bytes gives a view shorter than the header, so it compares unequal and is
    // refused; only zero bytes pass as new.
    return got == 0 || std::string_view(start.data(), got) == kHeader;
}

fs::path free_aside_path(const fs::path& path) {
    const std::string base = path.native() + ".corrupt-" + utc_timestamp();
    fs::path candidate = base;
    // Names made within the same second collide, so the second becomes "<base>-2" and the third
    // "<base>-3". Each is built from base, so the numbers do not pile up.
    for (int n = 2; name_taken(candidate) || any_companion_exists(candidate); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

std::vector<fs::path> missing_directories(const fs::path& dir) {
    std::vector<fs::path> missing;
    // With only /a present, /a/b/c yields /a/b/c and then /a/b. A relative path ends the loop when
    // its parent becomes empty.
    for (fs::path level = dir; !level.empty() && !name_taken(level); level = level.parent_path()) {
        missing.push_back(level);
    }
    return missing;
}

}  // namespace lakerace::prefs_files
