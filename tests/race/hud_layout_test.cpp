// The race screen's layout on the committed scene at 4:3, 16:9 and 21:9: while driving, every
// element on show stays inside its parent and no two HUD elements overlap; each panel's title
// and buttons stay inside the panel and apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/scene.h"
#include "platform/render/camera_view.h"
#include "platform/vehicle/circuit_route.h"
#include "platform/vehicle/waypoint_circuit.h"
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
    // The corners of circuit_map.json's rectangle: min is the top-left (+Z is down).
    const nlohmann::json bounds =
        nlohmann::json::parse(read_file(default_content_dir() / "assets/race/circuit_map.json"));
    const std::array<float, 2> low =
        minimap.map_point({bounds["min"][0].get<float>(), 0.0f, bounds["min"][1].get<float>()});
    const std::array<float, 2> high =
        minimap.map_point({bounds["max"][0].get<float>(), 0.0f, bounds["max"][1].get<float>()});
    EXPECT_NEAR(low[0], 0.0f, 0.5f);
    EXPECT_NEAR(low[1], 0.0f, 0.5f);
    EXPECT_NEAR(high[0], size[0], 0.5f);
    EXPECT_NEAR(high[1], size[1], 0.5f);

    // The player's dot sits where the map puts the player's car.
    const SceneObject& dot = at("Canvas/Map Panel/Minimap/Player Dot");
    const UiLayout& placed_dot = *dot.get_component<UiLayout>();
    const std::array<float, 2> player = minimap.map_point(at("Cars/Player").world_position());
    EXPECT_NEAR(placed_dot.offset[0] + placed_dot.size[0] / 2.0f, player[0], 0.01f);
    EXPECT_NEAR(placed_dot.offset[1] + placed_dot.size[1] / 2.0f, player[1], 0.01f);
}

// Seen from a chase camera behind a car on the centre line, the road ahead bends left or right
// on screen; the map must turn the same way there, or the player reads every bend mirrored.
TEST_F(HudLayoutTest, EveryBendTurnsOnTheMapAsItTurnsOnScreen) {
    start_driving();
    const Minimap& minimap = *at("Canvas/Map Panel/Minimap").get_component<Minimap>();
    const CircuitRoute route =
        at("Levels/Level 1/Circuit").get_component<WaypointCircuit>()->route();
    ASSERT_TRUE(route.valid());
    constexpr float kAhead = 25.0f;
    int left = 0;
    int right = 0;
    for (float s = 0.0f; s < route.length(); s += 5.0f) {
        const glm::vec3 here = route.point_at(s);
        const glm::vec3 heading = route.direction_at(s);
        const CameraPose camera{
            .position = here - 6.0f * heading + glm::vec3(0.0f, 2.5f, 0.0f),
            .rotation = glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0, 1, 0))};
        const glm::vec4 clip =
            camera_matrix(camera, 16.0f / 9.0f) * glm::vec4(route.point_at(s + kAhead), 1.0f);
        const float screen_x = clip.x / clip.w;  // -1 the left edge, 1 the right
        if (std::abs(screen_x) < 0.2f)
            continue;
        const std::array<float, 2> a = minimap.map_point(here);
        const std::array<float, 2> b = minimap.map_point(here + heading);
        const std::array<float, 2> c = minimap.map_point(route.point_at(s + kAhead));
        // With y down the screen, a turn to the left has a negative cross product.
        const float turn = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
        if (screen_x < 0.0f) {
            ++left;
            EXPECT_LT(turn, 0.0f) << "a left bend " << s << " m round the lap turns right";
        } else {
            ++right;
            EXPECT_GT(turn, 0.0f) << "a right bend " << s << " m round the lap turns left";
        }
    }
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

}  // namespace
}  // namespace lakerace
