// The race screen's layout on the committed scene at 4:3, 16:9 and 21:9: while driving, every
// element on show stays inside its parent and no two HUD elements overlap; each panel's title
// and buttons stay inside the panel and apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene.h"
#include "race/minimap.h"
#include "state/names.h"
#include "support/screen_layout.h"
#include "support/shipped_content_fixture.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using testing::elements_in;
using testing::expect_apart;
using testing::expect_inside_parents;
using testing::kScreens;
using testing::Screen;

class HudLayoutTest : public testing::ShippedContentFixture {
  protected:
    // Championship level 3, every rival racing, past the start's "GO!".
    void start_driving() {
        ASSERT_TRUE(content_errors_.empty()) << content_errors_.front().to_string();
        prefs_->set_int(prefs_key::kMode, game_mode::kChampionship);
        prefs_->set_int(prefs_key::kLevel, 3);
        ASSERT_TRUE(engine_.scenes().load_now(scene_name::kRace).ok());
        run_for(14.0);
        ASSERT_TRUE(at("Canvas/Game Control").active_in_hierarchy());
    }
};

TEST_F(HudLayoutTest, WhileDrivingNothingLeavesItsParentOrOverlaps) {
    start_driving();
    SceneObject& canvas = at("Canvas");
    std::vector<const SceneObject*> hud = elements_in(canvas);
    EXPECT_GE(hud.size(), 8u);
    for (const Screen& screen : kScreens) {
        expect_inside_parents(canvas, screen);
        expect_apart(hud, screen);
    }
}

TEST_F(HudLayoutTest, TheRingSignShowsClearOfTheReadoutsAndTheHint) {
    start_driving();
    at("Canvas/Ring Effect").set_active(true);
    ASSERT_TRUE(at("Canvas/Game Control/Controls Hint").active_in_hierarchy());
    std::vector<const SceneObject*> hud = elements_in(at("Canvas"));
    for (const Screen& screen : kScreens)
        expect_apart(hud, screen);
}

TEST_F(HudLayoutTest, EachPanelHoldsItsTitleAndButtonsApart) {
    start_driving();
    for (const char* path :
         {"Canvas/Pause Panel", "Canvas/Failed Panel", "Canvas/Level Complete Panel"}) {
        SceneObject& panel = at(path);
        panel.set_active(true);
        std::vector<const SceneObject*> parts = elements_in(panel);
        EXPECT_GE(parts.size(), 3u) << path;
        for (const Screen& screen : kScreens) {
            expect_inside_parents(panel, screen);
            expect_apart(parts, screen);
        }
        panel.set_active(false);
    }
}

TEST_F(HudLayoutTest, TheMinimapPlacesTheWorldRectangleOfItsImageOverItsOwn) {
    start_driving();
    const SceneObject& map = at("Canvas/Map Panel/Minimap");
    const Minimap& minimap = *map.get_component<Minimap>();
    const std::array<float, 2> size = map.get_component<UiLayout>()->size;
    // The corners of circuit_map.json's rectangle: min is the bottom-left (north is up).
    const nlohmann::json bounds =
        nlohmann::json::parse(read_file(default_content_dir() / "assets/race/circuit_map.json"));
    const std::array<float, 2> south_west =
        minimap.map_point({bounds["min"][0].get<float>(), 0.0f, bounds["min"][1].get<float>()});
    const std::array<float, 2> north_east =
        minimap.map_point({bounds["max"][0].get<float>(), 0.0f, bounds["max"][1].get<float>()});
    EXPECT_NEAR(south_west[0], 0.0f, 0.5f);
    EXPECT_NEAR(south_west[1], size[1], 0.5f);
    EXPECT_NEAR(north_east[0], size[0], 0.5f);
    EXPECT_NEAR(north_east[1], 0.0f, 0.5f);

    // The player's dot sits where the map puts the player's car.
    const SceneObject& dot = at("Canvas/Map Panel/Minimap/Player Dot");
    const UiLayout& placed_dot = *dot.get_component<UiLayout>();
    const std::array<float, 2> player = minimap.map_point(at("Cars/Player").world_position());
    EXPECT_NEAR(placed_dot.offset[0] + placed_dot.size[0] / 2.0f, player[0], 0.01f);
    EXPECT_NEAR(placed_dot.offset[1] + placed_dot.size[1] / 2.0f, player[1], 0.01f);
}

}  // namespace
}  // namespace lakerace
