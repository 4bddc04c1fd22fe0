// Wires an engine to its content: the asset source as a service, the loader reading scenes
// through it, the build list from the content, and the headless audio backend unless the
// window gave the engine a sound device already.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/content/content_error.h"

namespace lakerace {

class AssetSource;
class Engine;

// The content directory found from where this program's binary is (beside it, in its build
// tree, under its install prefix); empty when there is none.
std::filesystem::path default_content_dir();

// Returns the errors of the build list; on any, the engine is left without content.
std::vector<ContentError> attach_content(Engine& engine, std::shared_ptr<AssetSource> assets);
// The content directory `root`.
std::vector<ContentError> attach_content(Engine& engine, const std::filesystem::path& root);

}  // namespace lakerace
