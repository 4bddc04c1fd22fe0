/*
 * Looks a path up in its folder's listing, which is fetched on first use and not refreshed
 * afterwards.
 */
#include "platform/assets/asset_index.h"

#include <algorithm>

namespace lakerace {

bool AssetIndex::has(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view folder = slash == std::string_view::npos ? "" : path.substr(0, slash);
    auto found = folders_.find(folder);
    if (found == folders_.end())
        found = folders_.emplace(std::string(folder), source_.list(folder)).first;
    // Needs the listing sorted and holding full content paths.
    return std::binary_search(found->second.begin(), found->second.end(), path);
}

}  // namespace lakerace
