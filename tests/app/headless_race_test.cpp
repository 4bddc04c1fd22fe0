/*
 * Loads races through HeadlessRace from the default content and checks which level numbers are
 * taken. The first race is loaded only to learn how many levels there are, and that count sets the
 * limits tried next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <fmt/format.h>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/headless_race.h"
#include "platform/core/type_registry.h"

namespace lakerace {
namespace {

TEST(HeadlessRaceTest, RacesEachLevelOfTheScenesTableAndRefusesAnyOther) {
    register_game_types(type_registry());
    std::ostringstream err;
    HeadlessRace first;
    ASSERT_TRUE(first.load(default_content_dir(), 1, 0, err)) << err.str();
    const int levels = first.level_total();
    EXPECT_GE(levels, 6);

    const std::string refusal = "the race scene has no level {}: its levels are 1 to {}\n";
    // With six levels, 6 loads while 0 and 7 are refused.
    const std::pair<int, bool> cases[] = {{levels, true}, {0, false}, {levels + 1, false}};
    for (const auto& [level, races] : cases) {
        SCOPED_TRACE(level);
        HeadlessRace race;
        err.str("");
        EXPECT_EQ(race.load(default_content_dir(), level, 0, err), races);
        EXPECT_EQ(err.str(), races ? "" : fmt::format(fmt::runtime(refusal), level, levels));
    }
}

}  // namespace
}  // namespace lakerace
