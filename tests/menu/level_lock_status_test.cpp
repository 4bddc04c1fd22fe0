/*
 * Checks how LevelLockStatus turns the stored level flags into enabled buttons and hidden locks.
 * The scene's builder makes the panel from the size members when the menu loads, and the frame
 * after that starts the component, which reads the flags. Sizes and flags therefore have to be set
 * before open_menu to count for that visit. The builder also saves raw pointers to the new buttons
 * and locks, which are unset before the first load and replaced by each later one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menu/level_lock_status.h"
#include "menu/menu_types.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/ui_button.h"
#include "state/names.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// The level panel as authored: the buttons of levels 2 to 6 (or as many as the test asks)
// disabled, each under a shown lock.
class LevelLockStatusTest : public testing::EngineFixture {
  protected:
    // The builder captures this and runs when the scene loads, not here, so it sees the sizes a
    // test sets in its body.
    LevelLockStatusTest() {
        register_menu_types(type_registry());
        engine_.services().provide<PrefsStore>(prefs_);
        add_scene("Loadingscene", [this](Scene& scene) { build_panel(scene); });
    }

    // locked_levels_ decides how many buttons and locks exist; the two listed counts decide how
    // many of them the component is told about. A listed count below locked_levels_ gives a list
    // that runs out early, while a larger one adds nothing.
    void build_panel(Scene& scene) {
        SceneObject& panel = scene.create_object("LevelPanel");
        auto& status = panel.add_component<LevelLockStatus>();
        buttons_.assign(locked_levels_, nullptr);
        locks_.assign(locked_levels_, nullptr);
        for (size_t i = 0; i < locked_levels_; ++i) {
            // Index i stands for level i + 2, so the first button is "Level2" and the fifth
            // "Level6".
            SceneObject& button_object = panel.add_child("Level" + std::to_string(i + 2));
            auto& button = button_object.add_component<UiButton>();
            button.set_enabled(false);
            SceneObject& lock = button_object.add_child("Lock");
            buttons_[i] = &button;
            locks_[i] = &lock;
            if (i < levels_listed_)
                status.Levels.emplace_back(button);
            if (i < locks_listed_)
                status.Locks.emplace_back(lock);
        }
        status_ = &status;
    }

    // Opens the menu and runs the frame in which the lock status starts.
    void open_menu() {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(engine_.scenes().load_now(scene_name::kMenu).ok());
        frame();
    }

    // Entry i belongs to level i + 1. A zero is skipped rather than stored, so the component meets
    // a missing key, as on a fresh installation.
    void store_flags(const std::array<int, 5>& flags) {
        for (size_t i = 0; i < flags.size(); ++i) {
            if (flags[i] != 0)
                prefs_->set_int(prefs_key::level_complete(static_cast<int>(i) + 1), flags[i]);
        }
    }

    // Looks at the first five entries whatever the panel holds, so it must not be called on a
    // panel built with fewer than five levels.
    std::array<bool, 5> unlocked() const {
        std::array<bool, 5> result{};
        for (size_t i = 0; i < result.size(); ++i) {
            // A level is either open, with a live button and a hidden lock, or closed, with
            // neither; a mix of the two fails here.
            EXPECT_EQ(buttons_[i]->accepts_presses(), !locks_[i]->active_self())
                << "button and lock of level " << i + 2 << " disagree";
            result[i] = buttons_[i]->accepts_presses();
        }
        return result;
    }

    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    size_t locked_levels_ = 5;
    size_t levels_listed_ = 5;
    size_t locks_listed_ = 5;
    std::vector<UiButton*> buttons_;
    std::vector<SceneObject*> locks_;
    LevelLockStatus* status_ = nullptr;
};

// The same index in both arrays links a win to what it opens: flags[2] is level 3 and unlocked[2]
// is the button of level 4.
struct LockCase {
    const char* name;
    std::array<int, 5> flags;      // "LevelComplete1" to "LevelComplete5"; 0 is left unstored
    std::array<bool, 5> unlocked;  // the buttons of levels 2 to 6
};

TEST_F(LevelLockStatusTest, EachWonLevelUnlocksTheNextOnItsOwnFlag) {
    const LockCase cases[] = {
        {"fresh installation", {0, 0, 0, 0, 0}, {false, false, false, false, false}},
        {"level 1 won", {1, 0, 0, 0, 0}, {true, false, false, false, false}},
        {"level 3 won alone", {0, 0, 1, 0, 0}, {false, false, true, false, false}},
        {"any nonzero value counts", {0, 7, 0, -1, 0}, {false, true, false, true, false}},
        {"all five won", {1, 1, 1, 1, 1}, {true, true, true, true, true}},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeros are not written, so a store kept from the previous case would still hold its
        // flags.
        prefs_ = std::make_shared<MemoryPrefsStore>();
        engine_.services().provide<PrefsStore>(prefs_);
        store_flags(c.flags);
        open_menu();
        EXPECT_EQ(unlocked(), c.unlocked);
        // The component's fields keep the stored numbers as they are, such as 7 and -1, and read 0
        // for a missing key.
        EXPECT_EQ((std::array{status_->a1, status_->a2, status_->a3, status_->a4, status_->a5}),
                  c.flags);
    }
}

// The flags are read when the component starts, so ten more frames change nothing. Loading the
// menu again builds a new panel whose component reads the stored 1.
TEST_F(LevelLockStatusTest, AFlagStoredWhileThePanelIsOpenCountsFromTheNextVisit) {
    open_menu();
    prefs_->set_int(prefs_key::level_complete(1), 1);
    frames(10);
    EXPECT_FALSE(buttons_[0]->accepts_presses());

    open_menu();
    EXPECT_TRUE(buttons_[0]->accepts_presses());
}

// Six entries stand for levels 2 to 7, so winning level 6 opens index 5. That entry is past what
// unlocked() covers and is checked by itself.
TEST_F(LevelLockStatusTest, APanelWithALevelAfterTheSixthUnlocksItWhenLevelSixIsWon) {
    locked_levels_ = levels_listed_ = locks_listed_ = 6;
    prefs_->set_int(prefs_key::level_complete(6), 1);
    open_menu();
    EXPECT_EQ(unlocked(), (std::array{false, false, false, false, false}));
    EXPECT_TRUE(buttons_[5]->accepts_presses());
    EXPECT_FALSE(locks_[5]->active_self());
}

// With every flag set and three locks listed, indices 0 to 2 open levels 2 to 4. Index 3 has no
// lock, so level 5 stays closed although its button is listed, and level 6 after it does too.
TEST_F(LevelLockStatusTest, AShortLockListStopsTheUnlockingWhereItRunsOutAndSaysSoOnce) {
    locks_listed_ = 3;
    store_flags({1, 1, 1, 1, 1});
    open_menu();
    // Further frames would raise the count below if the message were logged again on each of them.
    frames(5);

    EXPECT_EQ(unlocked(), (std::array{true, true, true, false, false}));
    EXPECT_EQ(
        log_.sink().count("LevelLockStatus on \"LevelPanel\": Locks has no element 3 (it holds 3)"),
        1u);
}

// Winning level 2 asks for entry 1, the button of level 3, but Levels holds just entry 0.
TEST_F(LevelLockStatusTest, AShortButtonListLeavesTheLevelLockedWithOneErrorLine) {
    levels_listed_ = 1;
    store_flags({0, 1, 0, 0, 0});
    open_menu();

    EXPECT_FALSE(buttons_[1]->accepts_presses());
    EXPECT_EQ(log_.sink().count(
                  "LevelLockStatus on \"LevelPanel\": Levels has no element 1 (it holds 1)"),
              1u);
}

}  // namespace
}  // namespace lakerace
