// Builds the request a load takes. Every load uses a fresh one: `AdRequestBuilder().build()`.
#pragma once

#include "platform/ads_sdk/ad_request.h"

namespace lakerace {

class AdRequestBuilder {
  public:
    AdRequest build() const { return AdRequest(); }
};

}  // namespace lakerace
