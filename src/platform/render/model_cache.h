// The models the scenes name, each read through the asset source and put on the GPU the first
// time an object asks for it, and kept for the renderer's life. A model that cannot be read or
// decoded is logged once, naming the object and field that want it, and is not drawn.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets/asset_source.h"
#include "platform/render/gpu_model.h"

namespace lakerace {

class ModelCache {
  public:
    // `assets` outlives the cache; `instances` is the buffer every model's instances come from.
    ModelCache(const AssetSource& assets, unsigned instances);

    // The model at content path `path`, or nullptr; `wanted_by` ("/Cars/Car 1") names the
    // object in the message when it fails.
    const GpuModel* get(const std::string& path, const std::string& wanted_by);

  private:
    const AssetSource& assets_;
    unsigned instances_;
    std::unordered_map<std::string, std::unique_ptr<GpuModel>> models_;
};

}  // namespace lakerace
