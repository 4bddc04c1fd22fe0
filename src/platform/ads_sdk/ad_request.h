// What a load asks the network for. The game asks for nothing in particular (no keywords,
// targeting or extras), so a request carries nothing; build one with AdRequestBuilder.
#pragma once

namespace lakerace {

class AdRequest {};

}  // namespace lakerace
