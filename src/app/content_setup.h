// Wires an engine to a content root: the loader as its scene source, the build list from the
// content, and the headless audio backend (until a sound device frontend exists).
#pragma once

#include <filesystem>
#include <vector>

#include "platform/content/content_error.h"

namespace lakerace {

class Engine;

// The content directory of this source tree, where `make run` and the tests find it.
std::filesystem::path default_content_dir();

// Returns the errors of the build list; on any, the engine is left without content.
std::vector<ContentError> attach_content(Engine& engine, const std::filesystem::path& root);

}  // namespace lakerace
