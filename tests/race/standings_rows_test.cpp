/*
 * Checks that a standings panel hides the rows of cars that are not racing, stacks the others
 * without holes and sizes itself to fit. A case sets which rivals race and then enters the scene,
 * whose builder reads those flags while creating the cars. Rows and cars are matched by index,
 * with index 0 for the player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/ui/ui_layout.h"
#include "race/race_fixture.h"
#include "race/standings_rows.h"

namespace lakerace {
namespace {

// A panel of four 60-pixel rows, the player's and three rivals'; the test picks which rivals
// race.
class StandingsRowsTest : public testing::RaceFixture {
  protected:
    StandingsRowsTest() {
        add_scene("race", [this](Scene& scene) {
            SceneObject& panel = scene.create_object("Standings");
            // The height of 999 fits none of the cases, so a panel that is never resized fails the
            // height check.
            panel.add_component<UiLayout>().size = {300.0f, 999.0f};
            auto& standings = panel.add_component<StandingsRows>();
            standings.padding = 15.0f;
            standings.rowGap = 10.0f;
            standings.cars.emplace_back();  // the player's row always shows
            // The builder runs again for each case, and pointers to the rows of the scene before
            // must not stay in the list.
            rows_.clear();
            for (int i = 0; i < 4; ++i) {
                SceneObject& row = panel.add_child(fmt::format("Row {}", i));
                row.add_component<UiLayout>().size = {300.0f, 60.0f};
                standings.rows.emplace_back(row);
                rows_.push_back(&row);
                if (i > 0) {
                    SceneObject& car = scene.create_object(fmt::format("Car {}", i));
                    // Rivals are numbered from 1 and the flags from 0, so Car 2 follows
                    // racing_[1].
                    car.set_active(racing_[i - 1]);
                    standings.cars.emplace_back(car);
                }
            }
            panel_ = &panel;
        });
    }

    float top_of(int row) const { return rows_[row]->get_component<UiLayout>()->offset[1]; }
    float height() const { return panel_->get_component<UiLayout>()->size[1]; }

    bool racing_[3] = {true, true, true};
    std::vector<SceneObject*> rows_;
    SceneObject* panel_ = nullptr;
};

TEST_F(StandingsRowsTest, RowsOnShowStackFromTheTopAndThePanelFitsThem) {
    struct Case {
        bool racing[3];
        std::vector<int> shown;
    };
    const Case cases[] = {{{true, true, true}, {0, 1, 2, 3}},
                          {{true, false, false}, {0, 1}},
                          {{false, true, false}, {0, 2}},
                          {{false, false, false}, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("rivals racing {} {} {}", c.racing[0], c.racing[1], c.racing[2]));
        std::copy(std::begin(c.racing), std::end(c.racing), racing_);
        enter("race");
        for (size_t place = 0; place < c.shown.size(); ++place) {
            // A step is a 60-pixel row plus the 10-pixel gap. With only rival 2 racing, row 0
            // starts at 15 and row 2 at 85, the slot row 1 would have had.
            EXPECT_FLOAT_EQ(top_of(c.shown[place]), 15.0f + 70.0f * static_cast<float>(place));
        }
        const auto shown_count = static_cast<float>(c.shown.size());
        // Padding counts at top and bottom and a gap only between rows: two rows need 30 + 120 +
        // 10 = 160.
        EXPECT_FLOAT_EQ(height(), 30.0f + 60.0f * shown_count + 10.0f * (shown_count - 1.0f));
        for (int row = 0; row < 4; ++row) {
            const bool listed = std::find(c.shown.begin(), c.shown.end(), row) != c.shown.end();
            EXPECT_EQ(rows_[row]->active_self(), listed) << row;
        }
    }
}

}  // namespace
}  // namespace lakerace
