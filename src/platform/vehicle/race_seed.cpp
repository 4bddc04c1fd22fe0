/*
 * Supplies a race's seed and hashes it with a stream number into repeatable fractions.
 */
#include "platform/vehicle/race_seed.h"

#include <random>

namespace lakerace {

std::uint32_t RaceSeed::draw() const {
    if (fixed_)
        return *fixed_;
    std::random_device device;
    return device();
}

float seeded_unit(std::uint32_t seed, std::uint32_t stream) {
    // A 32-bit finaliser (murmur3's) over the pair.
    std::uint32_t h = seed * 0x9e3779b9u ^ (stream + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the largest result, 1 - 2^-24, never rounds up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace lakerace
