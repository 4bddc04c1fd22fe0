// The garage screen's layout on the committed scene at 4:3, 16:9 and 21:9, on each car: every
// element on show stays inside its parent, no two overlap, and every text fits its label.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "garage/car_buy_system.h"
#include "garage/car_garage_button.h"
#include "platform/assets/asset_source.h"
#include "platform/core/scene.h"
#include "state/names.h"
#include "support/screen_layout.h"
#include "support/shipped_content_fixture.h"

namespace lakerace {
namespace {

using testing::elements_in;
using testing::expect_apart;
using testing::expect_inside_parents;
using testing::expect_texts_fit;
using testing::kScreens;

using GarageLayoutTest = testing::ShippedContentFixture;

TEST_F(GarageLayoutTest, EveryCarsScreenKeepsItsElementsApartAndItsTextsInside) {
    ASSERT_TRUE(content_errors_.empty()) << content_errors_.front().to_string();
    Status status = Status::success();
    std::unique_ptr<FontAtlas> font =
        FontAtlas::load(engine_.services().get<AssetSource>(), kDefaultFont, status);
    ASSERT_TRUE(font) << status.message();
    ASSERT_TRUE(engine_.scenes().load_now(scene_name::kGarage).ok());
    frames(3);
    // Car 1 is free; cars 2 to 4 show their lock panels, with the answer to a buy attempt.
    const char* lock_panels[] = {nullptr, "Canvas/Car2Locked", "Canvas/Car3Locked",
                                 "Canvas/Car4Locked"};
    for (const char* panel : lock_panels) {
        SCOPED_TRACE(panel ? panel : "car 1");
        if (panel) {
            at("Garage").get_component<CarGarageButton>()->rightButtonClick();
            frames(2);
            ASSERT_TRUE(at(std::string(panel) + "/Lock").active_in_hierarchy());
        }
        // The answer to a buy of car 2.
        CarBuySystem& buying = *at("Garage").get_component<CarBuySystem>();
        buying.buy(0);
        frame();
        SceneObject& canvas = at("Canvas");
        for (const testing::Screen& screen : kScreens) {
            expect_inside_parents(canvas, screen);
            expect_apart(elements_in(canvas), screen);
        }
        expect_texts_fit(canvas, *font);
    }
}

}  // namespace
}  // namespace lakerace
