// The race's intro on the committed lake circuit: each intro camera flies its path to the end
// in the time the race shows it, and the last hands over to the chase camera without a jump.
#include <gtest/gtest.h>

#include "platform/vehicle/camera_path.h"
#include "race_scene_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

constexpr char kFirst[] = "Cameras/Intro Camera 1";
constexpr char kSecond[] = "Cameras/Intro Camera 2";
constexpr char kChase[] = "Cameras/Drive Camera";

struct Seen {
    glm::vec3 position{0.0f};
    glm::vec3 look{0.0f};
};

Seen seen_from(const SceneObject& camera) {
    return {camera.world_position(), camera.world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f)};
}

class IntroCamerasTest : public RaceSceneTest {
  protected:
    // Runs frames while `camera` is shown; returns its last view then.
    Seen last_view_of(const char* camera) {
        EXPECT_TRUE(shown(camera));
        Seen last = seen_from(at(camera));
        EXPECT_TRUE(run_until(
            [&] {
                if (!shown(camera))
                    return true;
                last = seen_from(at(camera));
                return false;
            },
            10.0));
        return last;
    }
    glm::vec3 path_end(const char* camera) {
        const auto& points = at(camera).get_component<CameraPath>()->points;
        EXPECT_FALSE(points.empty());
        return points.empty() ? glm::vec3(0.0f)
                              : glm::vec3(points.back()[0], points.back()[1], points.back()[2]);
    }
};

TEST_F(IntroCamerasTest, EachFliesItsWholePathAndTheLastHandsOverToTheChaseCamera) {
    // The levels put the player in different grid slots.
    for (int level : {1, 4, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(game_mode::kChampionship, level);
        glm::vec3 first_start = at(kFirst).world_position();
        Seen first = last_view_of(kFirst);
        EXPECT_GT(glm::distance(first.position, first_start), 100.0f) << "a fly-over, not a still";
        EXPECT_LT(glm::distance(first.position, path_end(kFirst)), 0.1f);

        Seen second = last_view_of(kSecond);
        ASSERT_TRUE(shown(kChase));
        Seen chase = seen_from(at(kChase));
        EXPECT_LT(glm::distance(second.position, chase.position), 0.3f);
        EXPECT_GT(glm::dot(second.look, chase.look), 0.995f);
    }
}

}  // namespace
}  // namespace lakerace
