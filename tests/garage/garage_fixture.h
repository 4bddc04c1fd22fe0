// The garage scene built in code as content authors it: the carousel with its four cars (car 1
// shown), arrow buttons bound to it by name, the score label, and the lock display with its nine
// locked-state objects and the select button. Saved preferences live in memory.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "garage/car_buy_system.h"
#include "garage/car_garage_button.h"
#include "garage/garage_types.h"
#include "platform/core/event_hook.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "state/names.h"
#include "support/engine_fixture.h"

namespace lakerace::testing {

class GarageFixture : public EngineFixture {
  protected:
    // Locked-state objects by car (2 to 4 at 0 to 2) and role.
    struct Group {
        SceneObject* lock = nullptr;
        SceneObject* buy = nullptr;
        SceneObject* third = nullptr;
    };

    GarageFixture() {
        register_garage_types(type_registry());
        engine_.services().provide<PrefsStore>(prefs_);
        add_scene("garage", [this](Scene& scene) { build_garage(scene); });
        add_scene("Loadingscene", {});
    }

    // Opens the garage and runs the frame in which its components start.
    void open_garage() {
        ASSERT_TRUE(engine_.scenes().load_now(scene_name::kGarage).ok());
        frame();
    }

    void press_right() { EXPECT_TRUE(right_->press()); }
    void press_left() { EXPECT_TRUE(left_->press()); }

    // The index of the one car shown, or -1 when not exactly one is.
    int car_shown() const {
        int shown = -1;
        for (int i = 0; i < 4; ++i) {
            if (cars_[i]->active_self()) {
                if (shown != -1)
                    return -1;
                shown = i;
            }
        }
        return shown;
    }

    // Which locked-state groups show, for cars 2 to 4. A group half shown fails the test.
    std::array<bool, 3> groups_shown() const {
        std::array<bool, 3> shown{};
        for (size_t i = 0; i < groups_.size(); ++i) {
            const Group& g = groups_[i];
            EXPECT_TRUE(g.lock->active_self() == g.buy->active_self() &&
                        g.buy->active_self() == g.third->active_self())
                << "the group of car " << i + 2 << " is split";
            shown[i] = g.lock->active_self();
        }
        return shown;
    }

    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    // Leave one reference of the carousel or the lock display empty, by field name.
    std::string leave_empty_;
    // How many car display objects the carousel lists.
    size_t cars_listed_ = 4;

    CarGarageButton* carousel_ = nullptr;
    CarBuySystem* buy_system_ = nullptr;
    TextLabel* score_ = nullptr;
    TextLabel* buy_message_ = nullptr;
    UiButton* right_ = nullptr;
    UiButton* left_ = nullptr;
    UiButton* select_ = nullptr;
    std::array<SceneObject*, 4> cars_{};
    std::array<Group, 3> groups_{};

  private:
    void build_garage(Scene& scene) {
        SceneObject& canvas = scene.create_object("Canvas");
        score_ = &canvas.add_child("Score").add_component<TextLabel>();
        select_ = &canvas.add_child("Select").add_component<UiButton>();

        SceneObject& carousel_object = scene.create_object("Carousel");
        carousel_ = &carousel_object.add_component<CarGarageButton>();
        if (leave_empty_ != "UserScore")
            carousel_->UserScore = score_;
        for (size_t i = 0; i < cars_.size(); ++i) {
            cars_[i] = &carousel_object.add_child("Car" + std::to_string(i + 1));
            cars_[i]->set_active(i == 0);
            if (i < cars_listed_)
                carousel_->car_Acceleration.emplace_back(cars_[i]);
        }
        right_ = &arrow(canvas, "Right", carousel_object, "rightButtonClick");
        left_ = &arrow(canvas, "Left", carousel_object, "LeftButtonClick");

        SceneObject& buy_object = scene.create_object("BuySystem");
        buy_system_ = &buy_object.add_component<CarBuySystem>();
        buy_system_->select = select_;
        // Set by the names content gives them, as the garage scene sets them.
        const TypeInfo& buy_type = *type_registry().find("CarBuySystem");
        auto set = [&](const std::string& field, const FieldValue& value) {
            if (field != leave_empty_) {
                EXPECT_TRUE(buy_type.find_field(field)->set(buy_system_, value)) << field;
            }
        };
        const char* roles[3] = {"Lock", "Buy", "S"};
        for (int car = 0; car < 3; ++car) {
            const std::string number = std::to_string(car + 2);
            SceneObject* made[3];
            for (int role = 0; role < 3; ++role) {
                made[role] = &canvas.add_child(roles[role] + number);
                set(roles[role] + number, Handle<SceneObject>(*made[role]));
            }
            groups_[car] = {made[0], made[1], made[2]};
            // Car n unlocked by a win of level n - 1.
            set("car" + number + "UnlockLevel", static_cast<long long>(car + 1));
        }
        // Cars 2 and 3 for sale and unlocked by their ads, their offers showing the prices.
        set("car2AdKey", std::string("Car2Status"));
        set("car3AdKey", std::string("Car3Status"));
        set("car2Price", 1000.0);
        set("car3Price", 3000.0);
        set("car2PriceLabel", Handle<Component>(groups_[0].buy->add_component<TextLabel>()));
        set("car3PriceLabel", Handle<Component>(groups_[1].buy->add_component<TextLabel>()));
        buy_system_->scoreLabel = score_;
        buy_message_ = &canvas.add_child("BuyMessage").add_component<TextLabel>();
        buy_system_->buyMessage = buy_message_;
    }

    // An arrow button bound by name to the carousel, as content binds it.
    static UiButton& arrow(SceneObject& canvas, const std::string& name, SceneObject& target,
                           const std::string& operation) {
        auto& button = canvas.add_child(name).add_component<UiButton>();
        button.on_click.add_binding({target, "CarGarageButton", operation, {}});
        return button;
    }
};

}  // namespace lakerace::testing
