/*
 * Looks models up by path, reading and decoding on the first request and answering from the map
 * after that. A failed path keeps a null entry, so null stands for both "just failed" and "failed
 * before".
 */
#include "platform/render/model_cache.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lakerace {

ModelCache::ModelCache(const AssetSource& assets, unsigned instances)
    : assets_(assets), instances_(instances) {}

const GpuModel* ModelCache::get(const std::string& path, const std::string& wanted_by) {
    auto found = models_.find(path);
    if (found != models_.end())
        return found->second.get();
    // Made before the read, so a failure leaves the null entry that stops later calls from reading
    // and warning again.
    std::unique_ptr<GpuModel>& slot = models_[path];
    std::optional<std::vector<std::byte>> bytes = assets_.read(path);
    std::string error = "no such file";
    std::optional<Model> model = bytes ? load_model(*bytes, error) : std::nullopt;
    if (!model) {
        debug_log::warning(fmt::format("{}: MeshRenderer.model: cannot draw the model {}: {}",
                                       wanted_by, assets_.describe(path), error));
        return nullptr;
    }
    slot = std::make_unique<GpuModel>(std::move(*model), instances_);
    return slot.get();
}

}  // namespace lakerace
