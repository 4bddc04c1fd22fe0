// What the network paid for one impression: a currency code and an amount in millionths of a
// unit of that currency (micros), so 1500 is 0.0015.
#pragma once

#include <cstdint>
#include <string>

namespace lakerace {

struct AdValue {
    std::string currency_code;
    std::int64_t value = 0;
};

}  // namespace lakerace
