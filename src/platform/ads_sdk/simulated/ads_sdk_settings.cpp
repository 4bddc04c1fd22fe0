/*
 * Checks a set of simulated SDK settings and reports the first value found out of range, leaving
 * the settings as they are. The order is density, the latencies, the reward time, the optional
 * auto-close time, then fill rate, reward amount and what an impression pays. So when several
 * values are bad, the message names just one.
 */
#include "platform/ads_sdk/simulated/ads_sdk_settings.h"

#include <fmt/format.h>
#include <cmath>

namespace lakerace {
namespace {

Status check_seconds(const char* name, double seconds) {
    if (std::isfinite(seconds) && seconds >= 0.0)
        return Status::success();
    return Status::failure(fmt::format(
        "ads SDK settings: {} must be a number of seconds, 0 or more (got {})", name, seconds));
}

}  // namespace

Status AdsSdkSettings::validate() const {
    if (!(std::isfinite(density) && density > 0.0))
        return Status::failure(
            fmt::format("ads SDK settings: density must be above 0 (got {})", density));
    // Each name goes into the message, so the caller can tell which duration was refused.
    for (auto [name, seconds] :
         {std::pair{"initialization_latency", initialization_latency},
          std::pair{"load_latency", load_latency}, std::pair{"reward_after", reward_after}}) {
        if (Status status = check_seconds(name, seconds); !status.ok())
            return status;
    }
    if (auto_close_after) {
        if (Status status = check_seconds("auto_close_after", *auto_close_after); !status.ok())
            return status;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0 and
    // 1 themselves pass.
    if (!(fill_rate >= 0.0 && fill_rate <= 1.0))
        return Status::failure(
            fmt::format("ads SDK settings: fill_rate must be from 0 to 1 (got {})", fill_rate));
    if (!std::isfinite(reward_amount))
        return Status::failure("ads SDK settings: reward_amount must be a finite number");
    if (paid_currency_code.empty())
        return Status::failure("ads SDK settings: paid_currency_code must not be empty");
    if (paid_value < 0)
        return Status::failure(
            fmt::format("ads SDK settings: paid_value must be 0 or more (got {})", paid_value));
    return Status::success();
}

}  // namespace lakerace
