/*
 * Finds content files through an asset source and hands their text to a SceneFileReader. open()
 * must succeed first for listed content: it fills the build list that read_listed checks each
 * scene or template name against before forming a path. build_scene and build_template are the
 * same reads with the error list folded into one Status. read_file skips the build list and takes
 * its file from disk, yet the reader it uses still gets this loader's asset source.
 */
#include "platform/content/content_loader.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/assets/directory_asset_source.h"
#include "platform/content/source_parser.h"

namespace lakerace {

namespace {

// The whole file, or the reason it cannot be had.
std::optional<std::vector<std::byte>> read_content(const AssetSource& assets, std::string_view path,
                                                   std::string& problem) {
    // The size is checked once the bytes are in memory; exactly 16 MiB still passes, and one byte
    // more drops them and sets problem.
    std::optional<std::vector<std::byte>> bytes = assets.read(path);
    if (!bytes) {
        problem = std::strerror(ENOENT);
    } else if (bytes->size() > ContentLoader::kMaxFileBytes) {
        problem = fmt::format("the file is {} bytes, more than the {} a content file may have",
                              bytes->size(), ContentLoader::kMaxFileBytes);
        bytes.reset();
    }
    return bytes;
}

// Read in place, so a big file is held once.
std::string_view text_of(const std::vector<std::byte>& bytes) {
    // The view points into bytes, so the caller must keep the vector alive while the text is in
    // use.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Status failure_of(const std::vector<ContentError>& errors) {
    return errors.empty() ? Status::success() : Status::failure(summarise(errors));
}

}  // namespace

ContentLoader::ContentLoader(std::shared_ptr<const AssetSource> assets)
    : assets_(std::move(assets)) {}

ContentLoader::ContentLoader(const std::filesystem::path& root)
    : ContentLoader(std::make_shared<DirectoryAssetSource>(root)) {}

std::vector<ContentError> ContentLoader::open() {
    std::vector<ContentError> errors;
    std::string label = assets_->describe(BuildList::kFileName);
    std::string problem;
    auto bytes = read_content(*assets_, BuildList::kFileName, problem);
    if (!bytes) {
        errors.push_back({label, 0, "", "", "cannot read the build list: " + problem});
    } else {
        build_list_ = BuildList::read(text_of(*bytes), label, errors);
    }
    // Goes back to false when a later open() fails, so names from an earlier good list stop
    // loading too.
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
    std::string label = assets_->describe(BuildList::kFileName);
    if (!opened_)
        return {{label, 0, "", "", "the build list has not been read"}};
    // Scenes and templates are listed apart, so a name listed only as a template cannot be loaded
    // as a scene.
    if (scene ? !build_list_.has_scene(name) : !build_list_.has_template(name)) {
        return {{label, 0, "", "",
                 fmt::format("the build list has no {} named \"{}\"", scene ? "scene" : "template",
                             name)}};
    }
    // Being listed means the name has passed is_content_name, so it cannot hold a separator or a
    // dot: the scene garage becomes scenes/garage.json.
    std::string path = fmt::format("{}/{}.json", scene ? "scenes" : "templates", name);
    std::string problem;
    auto bytes = read_content(*assets_, path, problem);
    if (!bytes)
        return {{assets_->describe(path), 0, "", "", "cannot read the file: " + problem}};
    return read_text_as(text_of(*bytes), assets_->describe(path), kind, name, into);
}

std::vector<ContentError> ContentLoader::read_file(const std::filesystem::path& file,
                                                   Scene& into) const {
    std::string label = file.string();
    std::string problem;
    // The file's own folder serves as a temporary asset root, so the same size limit and problem
    // texts apply as for listed content.
    auto bytes =
        read_content(DirectoryAssetSource(file.parent_path()), file.filename().string(), problem);
    if (!bytes)
        return {{label, 0, "", "", "cannot read the file: " + problem}};
    std::string_view text = text_of(*bytes);
    // The peeked tree goes before the real read builds its own, so a big file is held once.
    bool is_template = false;
    {
        // A top-level "template" key makes it a template; all else, including text that does not
        // parse, is read as a scene, and that read reports the errors.
        ParsedSource peek = parse_source(text);
        is_template = peek.value && peek.value->find("template");
    }
    return read_text_as(text, label, is_template ? ContentKind::kTemplate : ContentKind::kScene,
                        file.stem().string(), into);
}

std::vector<ContentError> ContentLoader::read_text_as(std::string_view text,
                                                      const std::string& label, ContentKind kind,
                                                      std::string_view name, Scene& into) const {
    // With a new reader for each call, no reader state carries over between files and these
    // methods can stay const.
    SceneFileReader reader(*assets_);
    return reader.read(text, label, kind, name, into);
}

}  // namespace lakerace
