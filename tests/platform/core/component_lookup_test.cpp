// Finding an object's components by type: lookups are kept between calls, so what they find
// must follow components as they join and as they die.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;

class Part : public Component {};
class Wheel final : public Part {};
class Motor final : public Part {};

// Looks for the object's Wheel as it stops, and notes whether it found one.
class WheelWatcher final : public Component {
  public:
    std::vector<bool>* found = nullptr;

  protected:
    void on_deactivate() override { found->push_back(object().get_component<Wheel>() != nullptr); }
};

class ComponentLookupTest : public testing::EngineFixture {
  protected:
    SceneObject& load_object() {
        SceneObject* made = nullptr;
        add_scene("garage", [&](Scene& scene) { made = &scene.create_object("car"); });
        EXPECT_TRUE(engine_.scenes().load_now("garage").ok());
        return *made;
    }
};

TEST_F(ComponentLookupTest, ALookupFindsComponentsThatJoinedAfterIt) {
    SceneObject& car = load_object();
    Wheel& wheel = car.add_component<Wheel>();
    EXPECT_EQ(car.get_component<Motor>(), nullptr);
    EXPECT_THAT(car.get_components<Part>(), ElementsAre(&wheel));

    Motor& motor = car.add_component<Motor>();
    EXPECT_EQ(car.get_component<Motor>(), &motor);
    EXPECT_EQ(car.get_component<Part>(), &wheel);
    EXPECT_THAT(car.get_components<Part>(), ElementsAre(&wheel, &motor));
}

TEST_F(ComponentLookupTest, ComponentsAlreadyGoneAreNotFoundWhileTheirObjectIsDestroyed) {
    SceneObject& car = load_object();
    Wheel& wheel = car.add_component<Wheel>();
    std::vector<bool> found;
    car.add_component<WheelWatcher>().found = &found;
    ASSERT_EQ(car.get_component<Wheel>(), &wheel);

    car.destroy();
    // The wheel went first, so the watcher stopping after it finds none.
    EXPECT_THAT(found, ElementsAre(false));
    EXPECT_EQ(car.get_component<Wheel>(), nullptr);
    EXPECT_TRUE(car.get_components<Part>().empty());
}

}  // namespace
}  // namespace lakerace
