/*
 * Turns a Settings value into text and back through one table, where each entry pairs a name with
 * a function that writes the value and one that reads it. format_settings walks the table in order
 * and parse_settings looks up each line's name in it, so both directions share the same names.
 * SettingsFile::load reads and parses the file and, when either step fails, has set_aside rename
 * it before returning the defaults. SettingsFile::save formats the settings and hands the text to
 * replace_file.
 */
#include "platform/core/settings_file.h"

#include <functional>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "platform/core/decimal_text.h"
#include "platform/core/durable_file.h"
#include "platform/core/log.h"

namespace lakerace {

namespace {

// The result is a view into the caller's characters, so it must not outlive them. Stripping "\r"
// lets a file with CRLF line ends parse: "low\r" becomes "low".
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Both ends of the range pass; 1.01 is refused rather than clamped, which makes the whole file
// count as broken.
std::optional<float> volume(std::string_view text) {
    const std::optional<double> value = parse_decimal(text);
    if (!value || *value < 0.0 || *value > 1.0)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<float> tilt_sensitivity(std::string_view text) {
    const std::optional<double> value = parse_decimal(text);
    if (!value || *value < kTiltSensitivityMin || *value > kTiltSensitivityMax)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<bool> on_off(std::string_view text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

std::optional<GraphicsQuality> quality(std::string_view text) {
    if (text == "low")
        return GraphicsQuality::low;
    if (text == "high")
        return GraphicsQuality::high;
    return std::nullopt;
}

std::optional<Difficulty> difficulty(std::string_view text) {
    if (text == "easy")
        return Difficulty::easy;
    if (text == "normal")
        return Difficulty::normal;
    if (text == "hard")
        return Difficulty::hard;
    return std::nullopt;
}

// These words must stay the ones difficulty() accepts, or a file just saved would be refused at
// the next load. A value outside the enum is written as "normal".
const char* difficulty_name(Difficulty value) {
    switch (value) {
        case Difficulty::easy:
            return "easy";
        case Difficulty::hard:
            return "hard";
        default:
            return "normal";
    }
}

// One entry of the file: its name, how it is written and how it is read back (false: a value
// it does not take).
struct Entry {
    std::string_view name;
    std::function<std::string(const Settings&)> write;
    std::function<bool(Settings&, std::string_view)> read;
};

// Builds the read function for a field directly in Settings. The member pointer and the parser are
// captured by value because the returned function outlives this call. A refused value leaves the
// field as it was.
template <class Value, class Parse>
std::function<bool(Settings&, std::string_view)> reader(Value Settings::*field, Parse parse) {
    return [field, parse](Settings& settings, std::string_view text) {
        auto value = parse(text);
        if (value)
            settings.*field = *value;
        return value.has_value();
    };
}

// The key names sit one level down, in Settings::keys, where the member pointer of reader() cannot
// reach. The text is not compared with known key names; only an empty one is refused. The field is
// already overwritten by then, which does not matter because parse_settings drops the whole
// Settings on a refusal.
std::function<bool(Settings&, std::string_view)> key_reader(std::string KeyBindings::*field) {
    return [field](Settings& settings, std::string_view text) {
        settings.keys.*field = std::string(text);
        return !text.empty();
    };
}

const std::vector<Entry>& entries() {
    auto boolean = [](bool value) { return std::string(value ? "true" : "false"); };
    // Built once, on the first call, and its order is the order of the lines in the file. The
    // lambdas copy `boolean` because it is gone when this function returns, while the table stays.
    // Floats are written in the shortest form that reads back to the same value, so 0.8f becomes
    // "0.8".
    static const std::vector<Entry> kEntries = {
        {"music_volume", [](const Settings& s) { return fmt::format("{}", s.music_volume); },
         reader(&Settings::music_volume, volume)},
        {"effects_volume", [](const Settings& s) { return fmt::format("{}", s.effects_volume); },
         reader(&Settings::effects_volume, volume)},
        {"quality",
         [](const Settings& s) {
             return std::string(s.quality == GraphicsQuality::low ? "low" : "high");
         },
         reader(&Settings::quality, quality)},
        {"fullscreen", [boolean](const Settings& s) { return boolean(s.fullscreen); },
         reader(&Settings::fullscreen, on_off)},
        {"control_hints", [boolean](const Settings& s) { return boolean(s.control_hints); },
         reader(&Settings::control_hints, on_off)},
        {"stability_assist", [boolean](const Settings& s) { return boolean(s.stability_assist); },
         reader(&Settings::stability_assist, on_off)},
        {"tilt_steering", [boolean](const Settings& s) { return boolean(s.tilt_steering); },
         reader(&Settings::tilt_steering, on_off)},
        {"tilt_sensitivity",
         [](const Settings& s) { return fmt::format("{}", s.tilt_sensitivity); },
         reader(&Settings::tilt_sensitivity, tilt_sensitivity)},
        {"difficulty", [](const Settings& s) { return std::string(difficulty_name(s.difficulty)); },
         reader(&Settings::difficulty, difficulty)},
        {"key_accelerate", [](const Settings& s) { return s.keys.accelerate; },
         key_reader(&KeyBindings::accelerate)},
        {"key_reverse", [](const Settings& s) { return s.keys.reverse; },
         key_reader(&KeyBindings::reverse)},
        {"key_steer_left", [](const Settings& s) { return s.keys.steer_left; },
         key_reader(&KeyBindings::steer_left)},
        {"key_steer_right", [](const Settings& s) { return s.keys.steer_right; },
         key_reader(&KeyBindings::steer_right)},
        {"key_brake", [](const Settings& s) { return s.keys.brake; },
         key_reader(&KeyBindings::brake)},
        {"key_rescue", [](const Settings& s) { return s.keys.rescue; },
         key_reader(&KeyBindings::rescue)},
    };
    return kEntries;
}

}  // namespace

std::string format_settings(const Settings& settings) {
    std::string text = "# Lake Race settings; the game rewrites this file when they change.\n";
    for (const Entry& entry : entries())
        text += fmt::format("{} = {}\n", entry.name, entry.write(settings));
    return text;
}

std::optional<Settings> parse_settings(std::string_view text, std::string& error) {
    // Starts from the defaults, so a name the text leaves out keeps its default. When a name
    // appears twice, the later line wins.
    Settings settings;
    size_t number = 0;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // what a text editor shows.
        ++number;
        std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        // Splits at the first "=", so a value may hold one itself: "key_brake = =" gives the name
        // "key_brake" and the value "=".
        const size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            error = fmt::format("line {}: expected NAME = VALUE", number);
            return std::nullopt;
        }
        const std::string_view name = trimmed(content.substr(0, equals));
        const std::string_view value = trimmed(content.substr(equals + 1));
        const Entry* entry = nullptr;
        for (const Entry& candidate : entries()) {
            if (candidate.name == name)
                entry = &candidate;
        }
        if (!entry) {
            error = fmt::format("line {}: no setting named \"{}\"", number, escaped(name));
            return std::nullopt;
        }
        if (!entry->read(settings, value)) {
            error = fmt::format("line {}: {} cannot be \"{}\"", number, name, escaped(value));
            return std::nullopt;
        }
    }
    return settings;
}

Settings SettingsFile::load() const {
    std::error_code ignored;
    // Looks at the link itself rather than its target, so a dangling link counts as present and is
    // not mistaken for a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ignored)))
        return {};
    std::string error;
    const std::optional<std::string> text = read_small_file(path_, kMaxBytes, error);
    std::optional<Settings> settings;
    // A power cut after an unsynced write leaves an empty file: that is damage, not a choice.
    if (text && text->empty())
        error = "it is empty";
    else if (text)
        settings = parse_settings(*text, error);
    if (settings)
        return *settings;
    // Reached with the reason in `error`, whether reading or parsing failed. Moving the file away
    // now keeps its content from being replaced by the next save to the same path.
    set_aside(error);
    return {};
}

void SettingsFile::set_aside(const std::string& problem) const {
    namespace fs = std::filesystem;
    auto taken = [](const fs::path& path) {
        std::error_code ignored;
        return fs::exists(fs::symlink_status(path, ignored));
    };
    auto plain = [](const fs::path& path) {
        std::error_code ignored;
        return fs::is_regular_file(fs::symlink_status(path, ignored));
    };
    // A broken file replaces the one set aside before it; anything else takes a free name.
    const std::string base = path_.native() + ".broken";
    fs::path aside = base;
    // Stops at the first name that is free, or that holds a regular file when path_ is one too,
    // since the rename then replaces it. With a directory at "settings.broken", the next name
    // tried is "settings.broken-2".
    for (int n = 2; taken(aside) && !(plain(aside) && plain(path_)); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code moved;
    fs::rename(path_, aside, moved);
    // A rename lasts through a power cut only once the directory holding the name is synced.
    if (!moved)
        sync_directory(path_.parent_path());
    debug_log::warning(fmt::format(
        "the settings file {} is broken ({}); {}, and the defaults are used", path_.string(),
        problem, moved ? "it could not be moved aside" : "it was moved to " + aside.string()));
}

Status SettingsFile::save(const Settings& settings) const {
    std::error_code ignored;
    // Makes the directory for a first save. Its error is not looked at: the outcome reported is
    // that of replace_file.
    std::filesystem::create_directories(path_.parent_path(), ignored);
    if (Status replaced = replace_file(path_, format_settings(settings), disk_); !replaced.ok())
        return Status::failure("the settings are not saved: " + replaced.message());
    return Status::success();
}

}  // namespace lakerace
