#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "garage/car_buy_system.h"
#include "garage_fixture.h"

namespace lakerace {
namespace {

using CarBuySystemTest = testing::GarageFixture;

TEST_F(CarBuySystemTest, GarageStartHidesEveryLockedGroupAndDropsOldRequests) {
    CarBuySystem::car2 = true;
    CarBuySystem::car4 = true;
    open_garage();  // the nine objects are authored shown here
    EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
    EXPECT_FALSE(CarBuySystem::car2 || CarBuySystem::car4);
}

struct UnlockCase {
    const char* name;
    std::vector<std::pair<std::string_view, int>> stored;
    std::array<bool, 3> available;  // cars 2 to 4
};

TEST_F(CarBuySystemTest, TheCarOnShowShowsItsLockUntilItsLevelIsWonOrItsAdWatched) {
    const UnlockCase cases[] = {
        {"fresh installation", {}, {false, false, false}},
        {"level 1 won", {{"LevelComplete1", 1}}, {true, false, false}},
        {"levels 1 to 3 won",
         {{"LevelComplete1", 1}, {"LevelComplete2", 1}, {"LevelComplete3", 1}},
         {true, true, true}},
        {"only 1 counts as won",
         {{"LevelComplete1", 2}, {"LevelComplete3", -1}},
         {false, false, false}},
        {"later levels do not unlock cars",
         {{"LevelComplete4", 1}, {"LevelComplete5", 1}},
         {false, false, false}},
        {"ad watched for car 2", {{"Car2Status", 1}}, {true, false, false}},
        {"ad watched for car 3", {{"Car3Status", 1}}, {false, true, false}},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_ = std::make_shared<MemoryPrefsStore>();
        engine_.services().provide<PrefsStore>(prefs_);
        for (const auto& [key, value] : c.stored)
            prefs_->set_int(key, value);
        open_garage();
        for (size_t car = 0; car < 3; ++car) {
            SCOPED_TRACE(car + 2);
            press_right();
            frame();
            std::array<bool, 3> expected{};
            expected[car] = !c.available[car];
            EXPECT_EQ(groups_shown(), expected);
            EXPECT_EQ(select_->interactable, c.available[car]);
        }
        press_right();  // back to car 1
        frame();
        EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
        EXPECT_TRUE(select_->interactable);
    }
}

TEST_F(CarBuySystemTest, LevelKeysAreReadAgainEachTimeACarIsShown) {
    open_garage();
    press_right();
    frame();
    ASSERT_FALSE(select_->interactable);

    prefs_->set_int(prefs_key::kLevelComplete[0], 1);
    press_left();
    press_right();
    frames(2);
    EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
    EXPECT_TRUE(select_->interactable);
}

TEST_F(CarBuySystemTest, TwoRequestsInOneFrameAreHandledOverTwoFrames) {
    open_garage();
    press_right();
    press_right();  // cars 2 and 3 both asked for in this frame
    frame();
    EXPECT_EQ(groups_shown(), (std::array{true, false, false}));
    EXPECT_TRUE(CarBuySystem::car3);
    frame();
    EXPECT_EQ(groups_shown(), (std::array{false, true, false}));
    EXPECT_FALSE(CarBuySystem::car3);
}

TEST_F(CarBuySystemTest, WatchingTheAdForTheCarOnShowUnlocksItAndIsSaved) {
    open_garage();
    press_right();
    frame();
    ASSERT_EQ(groups_shown(), (std::array{true, false, false}));

    ASSERT_TRUE(type_registry().invoke(*buy_system_, "car2AddBuy").ok());
    EXPECT_EQ(prefs_->get_int(prefs_key::kCar2Status), 1);
    frame();
    EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
    EXPECT_TRUE(select_->interactable);

    ASSERT_TRUE(type_registry().invoke(*buy_system_, "car3AddBuy").ok());
    EXPECT_EQ(prefs_->get_int(prefs_key::kCar3Status), 1);
    EXPECT_TRUE(CarBuySystem::car3);
    frame();
    EXPECT_FALSE(CarBuySystem::car3);
    EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
}

TEST_F(CarBuySystemTest, BuyOffersChangeNothing) {
    prefs_->set_float(prefs_key::kScore, 500.0f);
    open_garage();
    press_right();
    frame();
    for (const char* operation : {"car2Buy", "car3Buy"}) {
        SCOPED_TRACE(operation);
        ASSERT_TRUE(type_registry().invoke(*buy_system_, operation).ok());
        frame();
        EXPECT_EQ(groups_shown(), (std::array{true, false, false}));
        EXPECT_FALSE(select_->interactable);
        EXPECT_EQ(prefs_->get_float(prefs_key::kScore), 500.0f);
        EXPECT_FALSE(prefs_->has_key(prefs_key::kCar2Status) ||
                     prefs_->has_key(prefs_key::kCar3Status));
    }
}

TEST_F(CarBuySystemTest, AnEmptyGroupReferenceStopsTheRefreshWithOneErrorLine) {
    leave_empty_ = "Lock3";
    open_garage();
    press_right();
    frames(30);

    // Car 2's refresh stops on car 3's group: the request stays and nothing else breaks.
    EXPECT_TRUE(CarBuySystem::car2);
    EXPECT_EQ(log_.sink().count("CarBuySystem on \"BuySystem\": Lock3 is not set"), 1u);
}

}  // namespace
}  // namespace lakerace
