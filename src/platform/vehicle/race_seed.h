// Where a race's seed comes from: each race the starting grid draws one, from which the
// computer drivers get their pace, cornering and lapses for that race, so no two races run
// alike. The game draws them from the device's randomness; tests, scenario scripts, the demo and
// the race lab give a fixed seed so a race plays the same on every run.
#pragma once

#include <cstdint>
#include <optional>

namespace lakerace {

class RaceSeed {
  public:
    // Seeds from the device's randomness.
    RaceSeed() = default;
    // Always `fixed`.
    explicit RaceSeed(std::uint32_t fixed) : fixed_(fixed) {}

    std::uint32_t draw() const;

  private:
    std::optional<std::uint32_t> fixed_;
};

// A well-mixed number in [0, 1) for `seed` and `stream` (a driver, a quantity): each pair its
// own, the same on every machine.
float seeded_unit(std::uint32_t seed, std::uint32_t stream);

}  // namespace lakerace
