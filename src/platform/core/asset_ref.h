// A reference to a file under content/assets/: a sprite, texture, sound clip or mesh by its path
// there, a model by its content path ("assets/models/<name>.glb", as the models are named
// everywhere). Content sets it; the renderer and the audio backend load what it names.
#pragma once

#include <string>

namespace lakerace {

enum class AssetKind { kSprite, kTexture, kSound, kMesh, kModel };

const char* asset_kind_name(AssetKind kind);

template <AssetKind K>
struct AssetRef {
    static constexpr AssetKind kKind = K;
    std::string path;  // relative to content/assets/ (a model: to content/); empty for none

    bool empty() const { return path.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

using SpriteRef = AssetRef<AssetKind::kSprite>;
using TextureRef = AssetRef<AssetKind::kTexture>;
using SoundRef = AssetRef<AssetKind::kSound>;
using MeshRef = AssetRef<AssetKind::kMesh>;
using ModelRef = AssetRef<AssetKind::kModel>;

}  // namespace lakerace
