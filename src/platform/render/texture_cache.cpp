/*
 * Turns image files into GL textures on first request and keeps the result by path. upload()
 * reads, decodes and sends the pixels to GL, and get() stores whatever it returns, 0 included.
 * Uploading and deleting both need the GL context to be current.
 */
#include "platform/render/texture_cache.h"

#include <limits>
#include <optional>
#include <vector>

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <stb_image.h>

#include "platform/core/log.h"

namespace lakerace {

namespace {

unsigned upload(const AssetSource& assets, const std::string& path) {
    std::optional<std::vector<std::byte>> bytes = assets.read(path);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels =
        bytes && bytes->size() <= static_cast<size_t>(std::numeric_limits<int>::max())
            ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                    static_cast<int>(bytes->size()), &width, &height, &channels, 4)
            : nullptr;
    if (!pixels) {
        debug_log::info(fmt::format("renderer: cannot load the image {} ({})",
                                    assets.describe(path),
                                    bytes ? stbi_failure_reason() : "no such file"));
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, without which
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // glTexImage2D has copied the pixels by now.
    stbi_image_free(pixels);
    return texture;
}

}  // namespace

TextureCache::TextureCache(const AssetSource& assets) : assets_(assets) {}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_)
        if (texture)
            glDeleteTextures(1, &texture);
}

unsigned TextureCache::get(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end())
        return found->second;
    unsigned texture = upload(assets_, "assets/" + path);
    // A failed load is stored as 0, so it is neither read nor logged again.
    textures_.emplace(path, texture);
    return texture;
}

}  // namespace lakerace
