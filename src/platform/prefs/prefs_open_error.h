// Thrown when the prefs store cannot be opened (directory or file unusable); the app prints
// what() and exits non-zero.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace lakerace {

class PrefsOpenError : public std::runtime_error {
  public:
    PrefsOpenError(std::filesystem::path path, const std::string& message)
        : std::runtime_error(message), path_(std::move(path)) {}

    // The directory or file that could not be used; empty when no data directory was found.
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace lakerace
