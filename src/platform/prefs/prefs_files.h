// The files of the SQLite prefs store on disk: the database, the journal files SQLite keeps
// beside it and the names damaged files are set aside under.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lakerace::prefs_files {

// The files SQLite keeps beside a database; they belong to it and go wherever it goes.
inline constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix);
// The path in single quotes, as every prefs message names a file.
std::string quoted(const std::filesystem::path& path);
// Does not follow symlinks, so a dangling link still counts as taking the name.
bool name_taken(const std::filesystem::path& path);
// A regular file, or a symlink to one.
bool is_plain_file(const std::filesystem::path& path);
bool any_companion_exists(const std::filesystem::path& path);
// The suffixes ("" for the database itself) of the files there are now.
std::vector<std::string> present_suffixes(const std::filesystem::path& path);
// A rollback journal or WAL beside the database: SQLite may have a commit to finish or undo in
// it (a first save cut by power loss leaves one), so the database's own bytes say nothing yet.
bool has_pending_journal(const std::filesystem::path& path);
// False only for a file with content that does not start like an SQLite database; a missing or
// empty file is a new database. Read only regular files: a FIFO would block.
bool has_sqlite_header(const std::filesystem::path& path);
// A name next to `path` that neither the database nor any of its companions would overwrite:
// "<path>.corrupt-<UTC yyyymmdd-hhmmss>[-N]".
std::filesystem::path free_aside_path(const std::filesystem::path& path);
// The directories on the way to `dir` that do not exist yet, innermost first.
std::vector<std::filesystem::path> missing_directories(const std::filesystem::path& dir);

}  // namespace lakerace::prefs_files
