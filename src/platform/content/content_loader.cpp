#include "platform/content/content_loader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "platform/content/source_parser.h"

namespace lakerace {

namespace {

// The whole file, or the reason it cannot be had.
std::optional<std::string> read_text(const std::filesystem::path& path, std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        problem = error ? error.message() : "no such file";
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(path, error);
    if (error) {
        problem = error.message();
        return std::nullopt;
    }
    if (size > ContentLoader::kMaxFileBytes) {
        problem = fmt::format("the file is {} bytes, more than the {} a content file may have",
                              size, ContentLoader::kMaxFileBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    // Read straight into a string of the file's size: a stream buffer would hold it twice.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

Status failure_of(const std::vector<ContentError>& errors) {
    return errors.empty() ? Status::success() : Status::failure(summarise(errors));
}

}  // namespace

ContentLoader::ContentLoader(std::filesystem::path root) : root_(std::move(root)) {}

std::string ContentLoader::file_label(const std::filesystem::path& relative) const {
    return (root_ / relative).string();
}

std::vector<ContentError> ContentLoader::open() {
    std::vector<ContentError> errors;
    std::string label = file_label(BuildList::kFileName);
    std::string problem;
    auto text = read_text(root_ / BuildList::kFileName, problem);
    if (!text) {
        errors.push_back({label, 0, "", "", "cannot read the build list: " + problem});
    } else {
        build_list_ = BuildList::read(*text, label, errors);
    }
    opened_ = errors.empty();
    return errors;
}

Status ContentLoader::build_scene(std::string_view name, Scene& scene) {
    return failure_of(read_scene(name, scene));
}

Status ContentLoader::build_template(std::string_view name, Scene& staging) {
    return failure_of(read_template(name, staging));
}

std::vector<ContentError> ContentLoader::read_scene(std::string_view name, Scene& into) const {
    return read_listed(ContentKind::kScene, name, into);
}

std::vector<ContentError> ContentLoader::read_template(std::string_view name, Scene& into) const {
    return read_listed(ContentKind::kTemplate, name, into);
}

std::vector<ContentError> ContentLoader::read_listed(ContentKind kind, std::string_view name,
                                                     Scene& into) const {
    bool scene = kind == ContentKind::kScene;
    std::string label = file_label(BuildList::kFileName);
    if (!opened_)
        return {{label, 0, "", "", "the build list has not been read"}};
    if (scene ? !build_list_.has_scene(name) : !build_list_.has_template(name)) {
        return {{label, 0, "", "",
                 fmt::format("the build list has no {} named \"{}\"", scene ? "scene" : "template",
                             name)}};
    }
    std::filesystem::path relative =
        std::filesystem::path(scene ? "scenes" : "templates") / (std::string(name) + ".json");
    return read_path(root_ / relative, file_label(relative), kind, name, into);
}

std::vector<ContentError> ContentLoader::read_file(const std::filesystem::path& file,
                                                   Scene& into) const {
    std::string label = file.string();
    std::string problem;
    auto text = read_text(file, problem);
    if (!text)
        return {{label, 0, "", "", "cannot read the file: " + problem}};
    // The peeked tree goes before the real read builds its own, so a big file is held once.
    bool is_template = false;
    {
        ParsedSource peek = parse_source(*text);
        is_template = peek.value && peek.value->find("template");
    }
    return read_text_as(*text, label, is_template ? ContentKind::kTemplate : ContentKind::kScene,
                        file.stem().string(), into);
}

std::vector<ContentError> ContentLoader::read_path(const std::filesystem::path& path,
                                                   const std::string& label, ContentKind kind,
                                                   std::string_view name, Scene& into) const {
    std::string problem;
    auto text = read_text(path, problem);
    if (!text)
        return {{label, 0, "", "", "cannot read the file: " + problem}};
    return read_text_as(*text, label, kind, name, into);
}

std::vector<ContentError> ContentLoader::read_text_as(std::string_view text,
                                                      const std::string& label, ContentKind kind,
                                                      std::string_view name, Scene& into) const {
    SceneFileReader reader(root_ / "assets");
    return reader.read(text, label, kind, name, into);
}

}  // namespace lakerace
