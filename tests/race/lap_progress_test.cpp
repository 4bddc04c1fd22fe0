/*
 * Checks how the cars' trigger entries become race progress in the session. A checkpoint entry
 * raises the count of the level stored in the preferences and disarms that checkpoint, and a
 * request through the set's flags arms the whole set again for another lap. The finish trigger and
 * the lap labels work apart from that count but share the rule that only the player's car has an
 * effect. Entries are delivered by direct call, so no physics or driving is involved, and the
 * stored level must be set before the scene is entered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/ui/text_label.h"
#include "race/lap_check_counter.h"
#include "race/lap_collider_enable.h"
#include "race/player_race_complete.h"
#include "race/race_fixture.h"
#include "state/names.h"

namespace lakerace {
namespace {

// One checkpoint set of three checkpoints in lap order, a finish trigger, a label and two cars.
class LapProgressTest : public testing::RaceFixture {
  protected:
    LapProgressTest() {
        add_scene("race_track_lake", [this](Scene& scene) {
            // The scene may be built several times in one test; without this the list would still
            // begin with checkpoints of an earlier scene.
            checkpoints_.clear();
            SceneObject& set = scene.create_object("Set");
            rearm_ = &set.add_component<LapColliderEnable>();
            for (int i = 0; i < 3; ++i) {
                SceneObject& checkpoint = set.add_child(fmt::format("Checkpoint{}", i));
                checkpoint.add_component<LapCheckCounter>();
                checkpoints_.push_back(&checkpoint);
                // The list order is the lap order that the set goes by, so it has to match the
                // checkpoints' numbering.
                rearm_->AllColliders.emplace_back(checkpoint);
            }
            finish_ = &scene.create_object("Finish").add_component<PlayerRaceComplete>();
            label_ = &scene.create_object("LapLabel").add_component<TextLabel>();
            player_ = &scene.create_object("Player Car");
            player_->set_tag("Player");
            rival_ = &scene.create_object("Level1Car1");
            rival_->set_tag("Champion");
        });
    }

    // Delivers the entry without looking at whether the checkpoint is still armed, so turning away
    // a repeated or early entry is left to the code under test.
    void enter_checkpoint(int index, SceneObject& car) {
        checkpoints_[index]->get_component<LapCheckCounter>()->deliver_trigger_enter(car);
    }

    // Sums all six levels, which also catches an entry credited to the wrong level.
    int all_counts() {
        int sum = 0;
        for (int level = 1; level <= 6; ++level)
            sum += *session().checkpoints_of(level);
        return sum;
    }

    LapColliderEnable* rearm_ = nullptr;
    std::vector<SceneObject*> checkpoints_;
    PlayerRaceComplete* finish_ = nullptr;
    TextLabel* label_ = nullptr;
    SceneObject* player_ = nullptr;
    SceneObject* rival_ = nullptr;
};

// The tag is matched by content and with case: "PlayerBody" counts because it holds "Player",
// while "player" does not. A level without a count leaves the checkpoint untouched.
TEST_F(LapProgressTest, ACheckpointCountsThePlayerOnceForTheStoredLevelOnly) {
    struct Case {
        const char* what;
        int stored_level;
        const char* tag;
        int entries;
        int counted;
        bool armed_after;
    };
    const Case cases[] = {
        {"player, entered twice", 3, "Player", 2, 1, false},
        {"a tag holding Player", 6, "PlayerBody", 1, 1, false},
        {"a rival", 3, "Champion", 1, 0, true},
        {"tag case differs", 3, "player", 1, 0, true},
        {"level 0 (never chosen)", 0, "Player", 1, 0, true},
        {"level 7", 7, "Player", 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session() = GameSession();  // each case races in a fresh session
        prefs_->set_int(prefs_key::kLevel, c.stored_level);
        enter("race_track_lake");
        player_->set_tag(c.tag);
        for (int i = 0; i < c.entries; ++i)
            enter_checkpoint(0, *player_);

        auto* counter = checkpoints_[0]->get_component<LapCheckCounter>();
        EXPECT_EQ(counter->levelselect, c.stored_level);
        EXPECT_EQ(all_counts(), c.counted);
        // A level without a count gives null here; the sum above then shows that no other level
        // was raised in its place.
        if (int* own = session().checkpoints_of(c.stored_level)) {
            EXPECT_EQ(*own, c.counted);
        }
        // An entry that is not counted must leave the checkpoint armed, or a passing rival would
        // use it up before the player arrives.
        EXPECT_EQ(checkpoints_[0]->active_self(), c.armed_after);
    }
}

// Only the next checkpoint due is counted and disarmed; others are ignored and stay armed. For the
// entries 0, 2, 1, 2 the first 2 is too early, then 1 and the second 2 count, giving 3. A re-arm
// sets the order back to the start: after 0, 1 and a re-arm, 2 is ignored and 0 counts, again
// giving 3.
TEST_F(LapProgressTest, ASetCountsItsCheckpointsInOrderWithinEachArming) {
    // A step enters one checkpoint, or re-arms the set as the race controller asks.
    constexpr int kRearm = -1;
    struct Step {
        int checkpoint;
        bool player = true;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int counted;
        std::vector<bool> armed_after;
    };
    const Case cases[] = {
        {"in order", {{0}, {1}, {2}}, 3, {false, false, false}},
        {"backwards", {{2}, {1}, {0}}, 1, {false, true, true}},
        {"one skipped holds up the rest", {{0}, {2}, {1}, {2}}, 3, {false, false, false}},
        {"a computer car's entry does not stand in", {{0, false}, {1}}, 0, {true, true, true}},
        {"a re-arm restarts the order", {{0}, {1}, {kRearm}, {2}, {0}}, 3, {false, true, true}},
        {"a re-armed checkpoint counts again",
         {{0}, {1}, {2}, {kRearm}, {0}, {1}},
         5,
         {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session() = GameSession();
        prefs_->set_int(prefs_key::kLevel, 2);
        enter("race_track_lake");
        for (const Step& step : c.steps) {
            if (step.checkpoint == kRearm) {
                // flags is the request: the set arms its checkpoints in its next update and puts
                // it back to 0 when all are done.
                rearm_->flags = 1;
                frame();
                ASSERT_EQ(rearm_->flags, 0);
            } else {
                enter_checkpoint(step.checkpoint, step.player ? *player_ : *rival_);
            }
        }
        // Index 1 holds level 2's count, as the array starts from level 1.
        EXPECT_EQ(session().level_checkpoints[1], c.counted);
        std::vector<bool> armed;
        for (SceneObject* checkpoint : checkpoints_)
            armed.push_back(checkpoint->active_self());
        EXPECT_EQ(armed, c.armed_after);
    }
}

// Arming runs in list order and halts at the empty entry, so checkpoint 0 is armed and 2 is not.
// The request stays at 1 and is met again on each of the five frames, yet the problem is logged
// once.
TEST_F(LapProgressTest, ARearmStopsAtAGapKeepsTheRequestAndReportsItOnce) {
    enter("race_track_lake");
    for (SceneObject* checkpoint : checkpoints_)
        checkpoint->set_active(false);
    rearm_->AllColliders[1].reset();
    rearm_->flags = 1;
    frames(5);

    EXPECT_TRUE(checkpoints_[0]->active_self());
    EXPECT_FALSE(checkpoints_[2]->active_self());
    EXPECT_EQ(rearm_->flags, 1);
    EXPECT_EQ(log_.sink().count("LapColliderEnable on \"Set\": AllColliders[1] is not set"), 1u);
}

TEST_F(LapProgressTest, EachLapLabelWritesItsOwnNumberForThePlayerOnly) {
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        // Placed and wired the way content does it, by the registered names.
        const TypeInfo* type = type_registry().find(fmt::format("Lap{}", number));
        // Each number has its own registered type and label field, such as Lap3 with lap3Text; a
        // missing name would break scene content, so the test stops here.
        ASSERT_NE(type, nullptr);
        std::optional<FieldInfo> field = type->find_field(fmt::format("lap{}Text", number));
        ASSERT_TRUE(field);
        Component* lap = nullptr;
        add_scene(fmt::format("lap{}", number), [&](Scene& scene) {
            label_ = &scene.create_object("LapLabel").add_component<TextLabel>();
            label_->text = "-";
            lap = &scene.create_object("LapTrigger").add_component(type->create());
            // The label is passed as a plain component handle, and the result tells whether the
            // field accepted it.
            EXPECT_TRUE(field->set(lap, Handle<Component>(label_)));
            player_ = &scene.create_object("Player Car");
            player_->set_tag("Player");
            rival_ = &scene.create_object("Level1Car1");
            rival_->set_tag("Champion");
        });
        enter(fmt::format("lap{}", number));

        // The rival goes first, while the label still reads "-"; after the player's entry a wrong
        // write by the rival could not be told apart.
        lap->deliver_trigger_enter(*rival_);
        EXPECT_EQ(label_->text, "-");
        lap->deliver_trigger_enter(*player_);
        EXPECT_EQ(label_->text, std::to_string(number));
    }
}

// The rival enters first, so that the signal is still 0 if its entry is ignored. The signal stays
// at 1 until the race controller takes it.
TEST_F(LapProgressTest, TheFinishTriggerRaisesTheFinishSignalForThePlayerOnly) {
    enter("race_track_lake");
    finish_->deliver_trigger_enter(*rival_);
    EXPECT_EQ(session().finish_pending, 0);
    finish_->deliver_trigger_enter(*player_);
    EXPECT_EQ(session().finish_pending, 1);
}

}  // namespace
}  // namespace lakerace
