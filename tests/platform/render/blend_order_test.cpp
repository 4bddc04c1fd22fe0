// See-through draws come out farthest first, and only neighbours of one batch share a run: a
// puff of smoke between two panes of the same glass splits them into two draws.
#include "platform/render/blend_order.h"

#include <gtest/gtest.h>

#include <utility>

namespace lakerace::testing {
namespace {

const int kGlass = 0;  // stand-ins for a glass primitive and the particles
const int kSmoke = 0;

TEST(BlendOrderTest, FarthestFirstInRunsOfNeighboursOfOneBatch) {
    const void* glass = &kGlass;
    const void* smoke = &kSmoke;
    std::vector<BlendedDraw> draws = {
        {glass, 0, 10.0f}, {smoke, 0, 8.0f}, {smoke, 1, 20.0f},
        {glass, 1, 9.0f},  {smoke, 2, 3.0f}, {glass, 2, 5.0f},
    };
    std::vector<BlendedRun> runs = back_to_front(draws);

    std::vector<std::pair<const void*, int>> sorted;
    for (const BlendedDraw& draw : draws)
        sorted.emplace_back(draw.batch, draw.item);
    EXPECT_EQ(sorted, (std::vector<std::pair<const void*, int>>{
                          {smoke, 1}, {glass, 0}, {glass, 1}, {smoke, 0}, {glass, 2}, {smoke, 2}}));
    struct Expected {
        const void* batch;
        int first, count;
    };
    std::vector<Expected> expected = {
        {smoke, 0, 1}, {glass, 1, 2}, {smoke, 3, 1}, {glass, 4, 1}, {smoke, 5, 1}};
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].batch, expected[i].batch) << "run " << i;
        EXPECT_EQ(runs[i].first, expected[i].first) << "run " << i;
        EXPECT_EQ(runs[i].count, expected[i].count) << "run " << i;
    }
}

// Particles at one spot (a fresh burst) stay in the order they were made, one run.
TEST(BlendOrderTest, EqualDistancesKeepTheirOrderAndNothingGivesNoRuns) {
    const void* smoke = &kSmoke;
    std::vector<BlendedDraw> draws = {{smoke, 0, 4.0f}, {smoke, 1, 4.0f}, {smoke, 2, 4.0f}};
    std::vector<BlendedRun> runs = back_to_front(draws);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].count, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(draws[i].item, i);
    std::vector<BlendedDraw> none;
    EXPECT_TRUE(back_to_front(none).empty());
}

}  // namespace
}  // namespace lakerace::testing
