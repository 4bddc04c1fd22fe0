/*
 * Checks the garage's lock display: which locked-state group shows, whether the select button can
 * be used, and what ad rewards and purchases change in the saved preferences. An arrow press
 * raises the lock_refresh flag of the car it steps to, and a following frame takes the request up,
 * reads the saved keys and sets the groups, so most checks come after a press and a frame. Session
 * flags count cars from 0, while group arrays begin at car 2, so car 2 is flag 1 and group 0.
 * Rewards and purchases are invoked by operation name through the type registry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "garage/car_buy_system.h"
#include "garage_fixture.h"

namespace lakerace {
namespace {

using CarBuySystemTest = testing::GarageFixture;

// Two flags tell dropping from handling: a frame takes up one request, so a start that merely
// handled them would leave the second one raised.
TEST_F(CarBuySystemTest, GarageStartHidesEveryLockedGroupAndDropsOldRequests) {
    session().lock_refresh(1) = true;
    session().lock_refresh(3) = true;
    open_garage();  // the nine objects are authored shown here
    EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
    EXPECT_FALSE(session().lock_refresh(1) || session().lock_refresh(3));
}

TEST_F(CarBuySystemTest, ACarWithoutALockAfterTheLockedOnesHidesTheirGroupsAndCanBeChosen) {
    open_garage();
    press_left();  // car 4, locked on a fresh installation
    frame();
    ASSERT_EQ(groups_shown(), (std::array{false, false, true}));
    ASSERT_FALSE(select_->interactable);
    // Index 4 lies past the lockable cars, which are 1 to 3, so no group belongs to it. The
    // refresh still has to hide car 4's group and free the select button, or both would stay as
    // the car before left them.
    session().lock_refresh(4) = true;  // as the carousel stepping on to a fifth car
    frame();
    EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
    EXPECT_TRUE(select_->interactable);
    EXPECT_FALSE(session().lock_refresh(4));
}

// One set of saved keys and which cars it leaves free; keys not listed are absent from the store.
struct UnlockCase {
    const char* name;
    std::vector<std::pair<std::string_view, int>> stored;
    std::array<bool, 3> available;  // cars 2 to 4
};

// The fixture ties car n to a win of level n - 1, so LevelComplete3 frees car 4. A key counts only
// at exactly 1: the stored 2 and -1 leave their cars locked. An ad key frees its own car alone.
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
        // A new store for each case keeps the keys of the case before out, and it is provided
        // before the garage opens so that the components start with it.
        prefs_ = std::make_shared<MemoryPrefsStore>();
        engine_.services().provide<PrefsStore>(prefs_);
        for (const auto& [key, value] : c.stored)
            prefs_->set_int(key, value);
        open_garage();
        // Here car 0 to 2 means cars 2 to 4. With level 1 won, the first step finds car 2 free and
        // expects no group; the second finds car 3 locked and expects {false, true, false}.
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
        // Car 1 has no group and is free in every case, so stepping to it must also clear what car
        // 4 left showing.
        EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
        EXPECT_TRUE(select_->interactable);
    }
}

TEST_F(CarBuySystemTest, LevelKeysAreReadAgainEachTimeACarIsShown) {
    open_garage();
    press_right();
    frame();
    ASSERT_FALSE(select_->interactable);

    // The win is saved while car 2 is already on show. Stepping away and back asks for car 2
    // again, and that refresh has to see the new value.
    prefs_->set_int(prefs_key::level_complete(1), 1);
    press_left();
    press_right();
    // Two requests wait, for car 1 and then car 2, and each takes a frame of its own.
    frames(2);
    EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
    EXPECT_TRUE(select_->interactable);
}

// Car 2's request is taken first, so its group shows for one frame although the carousel is
// already on car 3. Flag 2 stays raised until the next frame, which puts car 3's group in its
// place.
TEST_F(CarBuySystemTest, TwoRequestsInOneFrameAreHandledOverTwoFrames) {
    open_garage();
    press_right();
    press_right();  // cars 2 and 3 both asked for in this frame
    frame();
    EXPECT_EQ(groups_shown(), (std::array{true, false, false}));
    EXPECT_TRUE(session().lock_refresh(2));
    frame();
    EXPECT_EQ(groups_shown(), (std::array{false, true, false}));
    EXPECT_FALSE(session().lock_refresh(2));
}

TEST_F(CarBuySystemTest, WatchingTheAdForTheCarOnShowUnlocksItAndIsSaved) {
    open_garage();
    press_right();
    frame();
    ASSERT_EQ(groups_shown(), (std::array{true, false, false}));

    // The reward saves its key at once; the group and the select button follow in the next frame.
    ASSERT_TRUE(type_registry().invoke(*buy_system_, "car2AddBuy").ok());
    EXPECT_EQ(prefs_->get_int("Car2Status"), 1);
    frame();
    EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
    EXPECT_TRUE(select_->interactable);

    // This reward is for a car that is not on show. It raises car 3's own flag, index 2, and as
    // car 3 is free by then, its refresh shows no group.
    ASSERT_TRUE(type_registry().invoke(*buy_system_, "car3AddBuy").ok());
    EXPECT_EQ(prefs_->get_int("Car3Status"), 1);
    EXPECT_TRUE(session().lock_refresh(2));
    frame();
    EXPECT_FALSE(session().lock_refresh(2));
    EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
}

// One use of a buy offer: the score and keys beforehand, then the score, status key and message
// expected afterwards. The car is numbered from 1 here, unlike the session's index.
struct PurchaseCase {
    const char* name;
    int car;  // its offer's operation is car<n>Buy
    float score;
    std::vector<std::pair<std::string_view, int>> stored;
    float score_after;
    bool bought;  // its status key set and the display refreshed
    const char* message;
};

// A sale takes the price off the score: 1250.4 less 1000 leaves 250.4, and a score equal to the
// price is enough and leaves 0. A refusal leaves the score as it was.
TEST_F(CarBuySystemTest, ABuyOfferSellsItsCarWhenTheScoreCoversThePriceAndSaysWhyNotOtherwise) {
    const PurchaseCase cases[] = {
        {"car 2 bought", 2, 1250.4f, {}, 250.4f, true, "Car 2 is yours"},
        {"exactly the price", 3, 3000.0f, {}, 0.0f, true, "Car 3 is yours"},
        {"short of the price", 3, 2999.0f, {}, 2999.0f, false, "Not enough score: 2999 of 3000"},
        {"won already",
         2,
         5000.0f,
         {{"LevelComplete1", 1}},
         5000.0f,
         false,
         "Car 2 is yours already"},
        {"unlocked by its ad",
         3,
         5000.0f,
         {{"Car3Status", 1}},
         5000.0f,
         false,
         "Car 3 is yours already"},
        {"a car without a price", 4, 5000.0f, {}, 5000.0f, false, "Car 4 is not for sale"},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_ = std::make_shared<MemoryPrefsStore>();
        engine_.services().provide<PrefsStore>(prefs_);
        prefs_->set_float(prefs_key::kScore, c.score);
        for (const auto& [key, value] : c.stored)
            prefs_->set_int(key, value);
        open_garage();
        EXPECT_EQ(groups_[0].buy->get_component<TextLabel>()->text, "Buy for 1000");
        EXPECT_EQ(groups_[1].buy->get_component<TextLabel>()->text, "Buy for 3000");
        // Brings the offer's car on show, two presses for car 3, with a frame after each so that
        // no request is still waiting when the offer is used.
        for (int step = 1; step < c.car; ++step) {
            press_right();
            frame();
        }
        const std::string status = fmt::format("Car{}Status", c.car);
        // In the ad case the status key is 1 from the start, so finding it at 1 after the refusal
        // does not mean that a sale took place.
        const bool had_it = prefs_->get_int(status) == 1;

        ASSERT_TRUE(type_registry().invoke(*buy_system_, fmt::format("car{}Buy", c.car)).ok());
        frame();
        EXPECT_EQ(buy_message_->text, c.message);
        EXPECT_FLOAT_EQ(prefs_->get_float(prefs_key::kScore), c.score_after);
        EXPECT_EQ(prefs_->get_int(status) == 1, c.bought || had_it);
        if (c.bought) {
            EXPECT_EQ(groups_shown(), (std::array{false, false, false}));
            EXPECT_TRUE(select_->interactable);
            // The label must follow the sale without the garage being opened again, rounded to a
            // whole number: 250.4 shows as 250.
            EXPECT_EQ(score_->text, fmt::format("{:.0f}", c.score_after));
        }
        // The answer is about that car: the next car on show clears it.
        press_right();
        frame();
        EXPECT_EQ(buy_message_->text, "");
    }
}

TEST_F(CarBuySystemTest, AnEmptyGroupReferenceStopsTheRefreshWithOneErrorLine) {
    leave_empty_ = "Lock3";
    open_garage();
    press_right();
    // A refresh for car 2 sets the other cars' groups too, which is why it needs Lock3. The
    // request stays raised over all thirty frames, yet the error may be logged once, not once a
    // frame.
    frames(30);

    // Car 2's refresh stops on car 3's group: the request stays and nothing else breaks.
    EXPECT_TRUE(session().lock_refresh(1));
    EXPECT_EQ(log_.sink().count("CarBuySystem on \"BuySystem\": Lock3 is not set"), 1u);
}

TEST_F(CarBuySystemTest, AGroupWithoutTheLevelThatUnlocksItIsReportedAndTheCarLeftFree) {
    leave_empty_ = "car3UnlockLevel";
    open_garage();
    // The report is there as soon as the garage has opened, before car 3 is ever shown.
    EXPECT_TRUE(
        log_.sink().contains("CarBuySystem on \"BuySystem\": car3UnlockLevel is not set, "
                             "though the car has a locked-state group"));
    press_right();
    press_right();
    frames(2);
    EXPECT_TRUE(select_->interactable);
}

TEST_F(CarBuySystemTest, TheAdRewardOfACarWithoutAnAdKeyChangesNothing) {
    open_garage();
    // The fixture gives ad keys to cars 2 and 3 only. The call on car 4 still returns ok, but it
    // raises no flag and logs the reason.
    ASSERT_TRUE(type_registry().invoke(*buy_system_, "car4AddBuy").ok());
    EXPECT_FALSE(session().lock_refresh(3));
    EXPECT_TRUE(
        log_.sink().contains("CarBuySystem on \"BuySystem\": car 4 has no ad unlock (no ad key)"));
}

}  // namespace
}  // namespace lakerace
