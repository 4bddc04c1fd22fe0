// What the SDK reports when its initialisation completes. Ours serves one network, which is
// always ready by then, so the report carries nothing beyond the fact that it came.
#pragma once

namespace lakerace {

struct InitializationStatus {};

}  // namespace lakerace
