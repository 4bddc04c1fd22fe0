// The reward a player earns by watching a rewarded ad to its end.
#pragma once

namespace lakerace {

struct Reward {
    double amount = 0.0;
};

}  // namespace lakerace
