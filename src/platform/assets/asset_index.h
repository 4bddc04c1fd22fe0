// Whether assets exist, without reading them: each folder of an asset source is listed once and
// kept, so checking every asset reference of a scene costs a listing per folder.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_source.h"

namespace lakerace {

class AssetIndex {
  public:
    explicit AssetIndex(const AssetSource& source) : source_(source) {}

    bool has(std::string_view path);
    const AssetSource& source() const { return source_; }

  private:
    const AssetSource& source_;
    std::map<std::string, std::vector<std::string>, std::less<>> folders_;
};

}  // namespace lakerace
