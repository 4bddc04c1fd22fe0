#include "platform/render/texture_cache.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <stb_image.h>

#include "platform/core/log.h"

namespace lakerace {

namespace {

unsigned upload(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        debug_log::info(fmt::format("renderer: cannot load the image {} ({})", file.string(),
                                    stbi_failure_reason()));
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path assets_dir) : assets_dir_(std::move(assets_dir)) {}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_)
        if (texture)
            glDeleteTextures(1, &texture);
}

unsigned TextureCache::get(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end())
        return found->second;
    unsigned texture = upload(assets_dir_ / path);
    textures_.emplace(path, texture);
    return texture;
}

}  // namespace lakerace
