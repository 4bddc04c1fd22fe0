// The race screen's layout on the committed scene at 4:3, 16:9 and 21:9: while driving, every
// element on show stays inside its parent and no two HUD elements overlap; each panel's title
// and buttons stay inside the panel and apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/ui_layout.h"
#include "race/minimap.h"
#include "state/class_wide_fields.h"
#include "state/names.h"
#include "support/engine_fixture.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

struct Screen {
    int width;
    int height;
};
const Screen kScreens[] = {{800, 600}, {1280, 720}, {2560, 1080}};
// Rounding of scaled rectangles.
constexpr float kSlack = 0.5f;

bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

const UiLayout* placed(const SceneObject& object) {
    const UiLayout* layout = object.get_component<UiLayout>();
    return layout && layout->anchor != UiAnchor::kStretch ? layout : nullptr;
}

// The nearest ancestor with a rectangle of its own, or nullptr for the window.
const SceneObject* placed_parent(const SceneObject& object) {
    for (const SceneObject* up = object.parent(); up; up = up->parent()) {
        if (placed(*up))
            return up;
    }
    return nullptr;
}

std::string describe(const SceneObject& object, const PixelRect& rect) {
    return fmt::format("{} at {},{} {}x{}", object.path(), rect.x, rect.y, rect.width, rect.height);
}

class HudLayoutTest : public testing::EngineFixture {
  protected:
    HudLayoutTest() {
        reset_class_wide_fields();
        register_game_types(type_registry());
        engine_.services().provide<PrefsStore>(prefs_);
        install_platform_services(engine_, {.data_dir = {}, .offline = false, .scripted = true});
        content_errors_ = attach_content(engine_, default_content_dir());
    }
    ~HudLayoutTest() override { reset_class_wide_fields(); }

    // Championship level 3, every rival racing, past the start's "GO!".
    void start_driving() {
        ASSERT_TRUE(content_errors_.empty()) << content_errors_.front().to_string();
        prefs_->set_int(prefs_key::kMode, game_mode::kChampionship);
        prefs_->set_int(prefs_key::kLevel, 3);
        ASSERT_TRUE(engine_.scenes().load_now(scene_name::kRace).ok());
        run_for(14.0);
        ASSERT_TRUE(at("Canvas/Game Control").active_in_hierarchy());
    }

    SceneObject& at(const std::string& path) {
        SceneObject* object = active_scene().find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // Every element on show under `root` lies inside its parent's rectangle.
    void expect_inside_parents(const SceneObject& root, const Screen& screen) {
        for (const SceneObject* live : root.live_children()) {
            const SceneObject& child = *live;
            if (!child.active_in_hierarchy())
                continue;
            if (placed(child)) {
                const SceneObject* parent = placed_parent(child);
                PixelRect outer = parent ? screen_rect(*parent, screen.width, screen.height)
                                         : PixelRect{0.0f, 0.0f, static_cast<float>(screen.width),
                                                     static_cast<float>(screen.height)};
                PixelRect rect = screen_rect(child, screen.width, screen.height);
                EXPECT_TRUE(inside(rect, outer))
                    << describe(child, rect) << " leaves its parent at " << screen.width << "x"
                    << screen.height;
            }
            expect_inside_parents(child, screen);
        }
    }

    // The elements on show directly in `root`'s rectangle, looking through stretched ones.
    std::vector<const SceneObject*> elements_in(const SceneObject& root) {
        std::vector<const SceneObject*> found;
        for (const SceneObject* live : root.live_children()) {
            const SceneObject& child = *live;
            if (!child.active_in_hierarchy())
                continue;
            if (placed(child)) {
                found.push_back(&child);
            } else {
                std::vector<const SceneObject*> deeper = elements_in(child);
                found.insert(found.end(), deeper.begin(), deeper.end());
            }
        }
        return found;
    }

    void expect_apart(const std::vector<const SceneObject*>& elements, const Screen& screen) {
        for (size_t i = 0; i < elements.size(); ++i) {
            for (size_t j = i + 1; j < elements.size(); ++j) {
                PixelRect a = screen_rect(*elements[i], screen.width, screen.height);
                PixelRect b = screen_rect(*elements[j], screen.width, screen.height);
                EXPECT_FALSE(overlap(a, b))
                    << describe(*elements[i], a) << " overlaps " << describe(*elements[j], b)
                    << " at " << screen.width << "x" << screen.height;
            }
        }
    }

    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    std::vector<ContentError> content_errors_;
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
