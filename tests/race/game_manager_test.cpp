/*
 * Runs the race controller inside a scene built in memory. A test stores mode and level in the
 * preferences through start(), which then enters the race scene; the scene's loader rebuilds race_
 * and applies edit_ before the controller sets itself up. From there a test moves the race on by
 * writing session counts, finish_pending or a driver's lap count, steps frames or seconds, and
 * reads back the shown objects, label texts, pending steps and stored keys. Anything meant to
 * affect set-up (edit_, levels_, the chosen car) must be in place before start(), and pointers
 * taken from race_ belong to the latest start() only.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/headless_audio.h"
#include "race/level_row.h"
#include "race/race_fixture.h"
#include "race/race_scene.h"
#include "state/names.h"

namespace lakerace {
namespace {

using testing::RaceScene;

// kUnchanged stands for a set-up that picks no group, so the session's three flags keep the values
// they had before.
enum class Music { kUnchanged, kLevels13, kLevels46, kFree };

class GameManagerTest : public testing::RaceFixture {
  protected:
    GameManagerTest() {
        engine_.services().provide<AudioBackend>(audio_);
        // The loader runs at each entry to the scene, not here, so it reads edit_ and levels_ as
        // they stand at that moment. That is why a test can still change them after the fixture is
        // built.
        add_scene("race_track_lake", [this](Scene& scene) {
            // Starts from an empty record, since a test may call start() many times and nothing
            // found in the previous scene may be carried into the new one.
            race_ = RaceScene();
            race_.build(scene, levels_);
            if (edit_)
                edit_(race_);
        });
        // An empty scene is enough: "mainmenu" and "nextlevel" lead here, and only the arrival is
        // checked.
        add_scene("Loadingscene", {});
    }

    // The preferences are written before the scene is entered because the controller takes its
    // mode and level from them while setting up.
    void start(int mode, int level) {
        prefs_->set_int(prefs_key::kMode, mode);
        prefs_->set_int(prefs_key::kLevel, level);
        enter("race_track_lake");
    }
    // As a panel button bound to the operation would.
    void press(const char* operation) {
        // Goes through the type registry by name, so an operation that is not registered fails
        // here as a dead button would. A failed ASSERT leaves only this helper; the calling test
        // carries on.
        ASSERT_TRUE(type_registry().invoke(*race_.manager, operation).ok());
    }
    // Counts the controller's delayed steps of that name that have not run yet, including those
    // held back by a stopped clock.
    size_t pending(const char* step) { return engine_.scheduler().pending(race_.manager, step); }
    bool kinematic(const std::string& name) const {
        return race_.find(name).get_component<RigidBody>()->is_kinematic();
    }
    bool music_playing() const { return !audio_->now_playing().empty(); }
    void set_all_music(bool on) {
        session().early_levels_music = on;
        session().late_levels_music = on;
        session().free_drive_music = on;
    }

    std::shared_ptr<HeadlessAudio> audio_ = std::make_shared<HeadlessAudio>();
    // Applied to each race scene as it is built, before it goes live.
    std::function<void(RaceScene&)> edit_;
    // Number of level rows the next race scene is built with; set it before start().
    int levels_ = RaceScene::kLevels;
    RaceScene race_;
};

// The cases run one after another in the same session, so each has to undo what the one before
// left in the music flags.
TEST_F(GameManagerTest, SetUpShowsWhatTheStoredModeAndLevelRaceWith) {
    struct Case {
        const char* what;
        int mode;
        int level;
        const char* total_laps;
        const char* total_racers;
        // Indexed by car number less one, not filled from the front: level 2 races cars 1 and 3,
        // hence {true, false, true}, and its "/3" is those two rivals plus the player.
        std::array<bool, 3> rivals;
        int element;  // the per-level objects shown, -1 for none
        Music music;
        bool intro;
    };
    const std::array<bool, 3> kNoRivals{false, false, false};
    const std::array<bool, 3> kAllRivals{true, true, true};
    // Levels 0 and 7 have no row here, so the labels keep their "-" and no rival appears, yet the
    // intro still plays because it follows from the mode alone. Mode 0 with a valid level 3 shows
    // the opposite: no level set-up and no intro.
    const Case cases[] = {
        {"level 1", 2, 1, "/1", "/2", {true, false, false}, 0, Music::kLevels13, true},
        {"level 2", 2, 2, "/2", "/3", {true, false, true}, 1, Music::kLevels13, true},
        {"level 3", 2, 3, "/3", "/4", kAllRivals, 2, Music::kLevels13, true},
        {"level 4", 2, 4, "/4", "/4", kAllRivals, 3, Music::kLevels46, true},
        {"level 6", 2, 6, "/6", "/4", kAllRivals, 5, Music::kLevels46, true},
        {"level 0", 2, 0, "-", "-", kNoRivals, -1, Music::kUnchanged, true},
        {"level 7", 2, 7, "-", "-", kNoRivals, -1, Music::kUnchanged, true},
        {"free mode after level 4", 1, 4, "-", "-", kNoRivals, -1, Music::kFree, false},
        {"no mode chosen", 0, 3, "-", "-", kNoRivals, -1, Music::kUnchanged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With all three flags on, both outcomes can be seen: a chosen group must switch the other
        // two off, and a set-up without one must leave all three on.
        set_all_music(true);
        start(c.mode, c.level);
        const GameManager& m = *race_.manager;

        EXPECT_EQ(m.TotalLap->text, c.total_laps);
        EXPECT_EQ(m.TotalCarPos->text, c.total_racers);
        for (int car = 0; car < 3; ++car) {
            EXPECT_EQ(race_.rivals[car]->active_self(), c.rivals[car]) << "car " << car + 1;
            // Rivals that race are shown but their drivers stay off until the intro ends,
            // otherwise they would leave the grid early.
            EXPECT_FALSE(race_.drivers[car]->enabled());
        }
        for (int level = 1; level <= 6; ++level) {
            // element counts from 0 and level from 1, so element 3 means Circuit4 and its
            // companions. An element of -1 matches no level, because level - 1 is never below 0.
            const bool own = level - 1 == c.element;
            for (const char* kind : {"Circuit", "Checkpoints", "Blockage", "PositionGroup"})
                EXPECT_EQ(race_.shown(fmt::format("{}{}", kind, level)), own) << kind << level;
        }
        // The race's own music group, and no other, plays; without one nothing changes.
        const bool unchanged = c.music == Music::kUnchanged;
        EXPECT_EQ(session().early_levels_music, unchanged || c.music == Music::kLevels13);
        EXPECT_EQ(session().late_levels_music, unchanged || c.music == Music::kLevels46);
        EXPECT_EQ(session().free_drive_music, unchanged || c.music == Music::kFree);
        EXPECT_EQ(m.levelf3, c.music == Music::kLevels13);
        EXPECT_EQ(m.levelf6, c.music == Music::kLevels46);
        EXPECT_EQ(m.freeOn, c.music == Music::kFree);

        EXPECT_EQ(race_.shown("IntroCamera1"), c.intro);
        EXPECT_EQ(race_.shown("DriveCamera"), !c.intro);
        EXPECT_EQ(race_.shown("GameControl"), !c.intro);
        // Animated22 is the step that moves from the first intro camera to the second. Without an
        // intro it must not be waiting, as the drive camera and controls are already up.
        EXPECT_EQ(pending("Animated22"), c.intro ? 1u : 0u);
        // Only free mode hides the race displays; mode 0 keeps them although no level was set up.
        const bool free = c.mode == game_mode::kFree;
        for (const char* display : {"PlaceDisplay", "LapDisplay", "PositionDisplay"})
            EXPECT_EQ(race_.shown(display), !free) << display;

        // The stored level is kept as read, even where it has no row or the mode ignores it.
        EXPECT_EQ(m.selectLevel, c.level);
        for (const char* hidden : {"FinishLap", "LevelCompletePanel", "PausePanel"})
            EXPECT_FALSE(race_.shown(hidden)) << hidden;
        EXPECT_TRUE(race_.shown("PlayerCar0"));
    }
}

TEST_F(GameManagerTest, TheGarageChoiceShowsOnePlayerCar) {
    // Car numbers outside 0 to 3 fall back to car 0, as 4 and -1 do here.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (auto [car_number, shown] : cases) {
        SCOPED_TRACE(car_number);
        session().chosen_car = car_number;
        start(2, 1);
        for (int car = 0; car < 4; ++car)
            EXPECT_EQ(race_.shown(fmt::format("PlayerCar{}", car)), car == shown) << car;
    }
}

// The intro ends at 10.5 s, so the beeps are due at 7.5, 8.5 and 9.5 s. The checks fall at 7.45 s
// (silence), 7.55 s (one beep), 9.55 s (three) and 10.55 s (the go sound), which bounds each count
// closely without depending on the exact frame.
TEST_F(GameManagerTest, TheIntroCountsDownThreeBeepsASecondApartToTheGo) {
    const std::string beep(sound::kCountdownBeep);
    start(2, 1);
    // The intro lasts 5 + 5.5 s; the beeps come in its last three seconds.
    run_for(7.45);
    EXPECT_TRUE(audio_->effects().empty());
    run_for(0.1);
    EXPECT_EQ(audio_->effects(), std::vector<std::string>{beep});
    run_for(2.0);
    EXPECT_EQ(audio_->effects(), (std::vector<std::string>{beep, beep, beep}));
    run_for(1.0);
    EXPECT_EQ(audio_->effects(),
              (std::vector<std::string>{beep, beep, beep, std::string(sound::kGo)}));
    EXPECT_TRUE(race_.shown("GoText"));
}

// Adds up running time across a pause: 3.0 s before it and 1.9 s after it make 4.9 s, just short
// of the camera change at 5 s. If the 20 paused seconds counted, the whole 10.5 s intro would be
// over on resuming.
TEST_F(GameManagerTest, TheIntroStandsStillWhilePausedAndThenStartsTheRivals) {
    start(2, 1);
    frame();
    EXPECT_TRUE(music_playing());
    run_for(3.0);
    press("pause");
    EXPECT_EQ(engine_.time().time_scale(), 0.0);
    EXPECT_TRUE(race_.shown("PausePanel"));
    EXPECT_FALSE(race_.shown("GameControl"));
    run_for(20.0);
    EXPECT_FALSE(music_playing());
    EXPECT_TRUE(race_.shown("IntroCamera1"));

    press("resume");
    EXPECT_EQ(engine_.time().time_scale(), 1.0);
    EXPECT_FALSE(race_.shown("PausePanel"));
    EXPECT_TRUE(race_.shown("GameControl"));
    run_for(1.9);
    EXPECT_TRUE(music_playing());
    EXPECT_TRUE(race_.shown("IntroCamera1"));
    // Brings the running time to 5.1 s, past the change to the second camera.
    run_for(0.2);
    EXPECT_FALSE(race_.shown("IntroCamera1"));
    EXPECT_TRUE(race_.shown("IntroCamera2"));

    // Animated22 ran 0.1 s ago.
    run_for(5.3);
    // At 10.4 s the second stretch of 5.5 s is not over yet; the next 0.2 s crosses its end.
    EXPECT_FALSE(race_.drivers[0]->enabled());
    run_for(0.2);
    for (CarAIControl* driver : race_.drivers)
        EXPECT_TRUE(driver->enabled());
    // Car 2 does not race in level 1: enabled, but hidden, its driver does not run.
    EXPECT_TRUE(race_.drivers[0]->is_running());
    EXPECT_FALSE(race_.drivers[1]->is_running());
    EXPECT_TRUE(race_.shown("GoText"));
    EXPECT_FALSE(race_.shown("IntroCamera2"));
    EXPECT_TRUE(race_.shown("DriveCamera"));
    EXPECT_TRUE(race_.shown("GameControl"));
    // The go text stays for 2 s from 10.5 s: still shown at 12.4 s, gone at 12.6 s.
    run_for(1.8);
    EXPECT_TRUE(race_.shown("GoText"));
    run_for(0.2);
    EXPECT_FALSE(race_.shown("GoText"));
}

// Walks the level's count up one entry at a time and checks the stage after each, so a switch that
// comes one entry early or late fails. In level 3 the stage turns to FirstLap at entry 5,
// SecondLap at 10 and FinishLap at 17; the spacing is uneven, so it cannot be worked out from the
// first lap.
TEST_F(GameManagerTest, LapStagesSwitchAtEachLevelsCheckpointCounts) {
    struct Switch {
        int count;  // the checkpoint entry that switches
        const char* stage;
        // Whether the switch also asks for the checkpoints to be armed again. The switch to
        // FinishLap does not, as no further lap has to be counted after it.
        bool rearms;
    };
    struct Case {
        int level;
        std::vector<Switch> switches;
    };
    const Case cases[] = {
        {1, {{6, "FinishLap", false}}},
        {2, {{6, "FirstLap", true}, {12, "FinishLap", false}}},
        {3, {{5, "FirstLap", true}, {10, "SecondLap", true}, {17, "FinishLap", false}}},
        {4,
         {{6, "FirstLap", true},
          {12, "SecondLap", true},
          {19, "ThirdLap", true},
          {25, "FinishLap", false}}},
        {5,
         {{6, "FirstLap", true},
          {12, "SecondLap", true},
          {19, "ThirdLap", true},
          {25, "FourthLap", true},
          {29, "FinishLap", false}}},
        {6,
         {{6, "FirstLap", true},
          {13, "SecondLap", true},
          {20, "ThirdLap", true},
          {26, "FourthLap", true},
          {33, "FifthLap", true},
          {39, "FinishLap", false}}},
    };
    // Every stage object is checked at every entry, so two shown at once are caught as well as a
    // missing one. SixthLap is in no case and must stay hidden throughout.
    const char* const stages[] = {"StartLap",  "FirstLap", "SecondLap", "ThirdLap",
                                  "FourthLap", "FifthLap", "SixthLap",  "FinishLap"};
    for (const Case& c : cases) {
        start(2, c.level);
        SceneObject& set = *race_.checkpoint_sets[c.level - 1];
        std::string stage = "StartLap";
        size_t next = 0;
        // Runs two entries beyond the last switch to show that FinishLap holds and nothing is
        // re-armed later.
        for (int count = 1; count <= c.switches.back().count + 2; ++count) {
            SCOPED_TRACE(fmt::format("level {}, entry {}", c.level, count));
            // All checkpoints are switched off by hand first, so one found active after the frames
            // can only have been re-armed.
            for (SceneObject* checkpoint : set.live_children())
                checkpoint->set_active(false);
            // Raises the count directly instead of driving through checkpoints, which keeps this
            // test about the controller's thresholds and not about the order of entries.
            ++*session().checkpoints_of(c.level);
            // Two frames leave time for the controller to raise the re-arm request and for the set
            // to answer it, whichever of them updates first.
            frames(2);

            bool rearmed = false;
            if (next < c.switches.size() && c.switches[next].count == count) {
                stage = c.switches[next].stage;
                rearmed = c.switches[next].rearms;
                ++next;
            }
            for (const char* s : stages)
                EXPECT_EQ(race_.shown(s), s == stage) << s;
            for (SceneObject* checkpoint : set.live_children())
                EXPECT_EQ(checkpoint->active_self(), rearmed);
        }
    }
}

// Gives level 1 values unlike its usual ones, to show that set-up reads the row and has nothing
// fixed to the level number. rivals, freezeDelays and gridOrder change together because a row
// whose lists disagree is refused.
TEST_F(GameManagerTest, ALevelRacesAsItsRowSays) {
    edit_ = [](RaceScene& race) {
        LevelRow& row = *race.find("Level1").get_component<LevelRow>();
        row.laps = 2;
        row.rivals = {2};
        row.freezeDelays = {1.0f};
        row.gridOrder = {0, 2};
        row.lapThresholds = {3, 7};
        row.musicGroup = LevelRow::kLateMusic;
    };
    start(2, 1);
    EXPECT_EQ(race_.manager->TotalLap->text, "/2");
    EXPECT_EQ(race_.manager->TotalCarPos->text, "/2");
    EXPECT_FALSE(race_.rivals[0]->active_self());
    EXPECT_TRUE(race_.rivals[1]->active_self());
    EXPECT_TRUE(race_.manager->levelf6);
    EXPECT_FALSE(race_.manager->levelf3);
    // 4 and 8 are each one past the row's thresholds of 3 and 7, the point at which the stage has
    // moved on.
    session().level_checkpoints[0] = 4;
    frames(2);
    EXPECT_TRUE(race_.shown("FirstLap"));
    session().level_checkpoints[0] = 8;
    frames(2);
    EXPECT_TRUE(race_.shown("FinishLap"));
    EXPECT_FALSE(race_.shown("FirstLap"));
}

// Adding a row must be enough to add a level: it gets its own objects, its own checkpoint count
// and the place of last level, which decides whose win stores no key.
TEST_F(GameManagerTest, ASeventhRowIsALevelWithItsOwnCountAndTheLastToUnlock) {
    levels_ = 7;
    start(2, 7);
    EXPECT_EQ(race_.manager->TotalLap->text, "/6");
    EXPECT_TRUE(race_.shown("Checkpoints7"));
    EXPECT_FALSE(race_.shown("Checkpoints6"));
    SceneObject& player = race_.find("PlayerBody");
    // The checkpoint counts only a car whose tag holds "Player".
    player.set_tag("Player");
    race_.checkpoint_sets[6]
        ->live_children()[0]
        ->get_component<LapCheckCounter>()
        ->deliver_trigger_enter(player);
    // The session must already have a count for level 7; the pointer is read straight after, so a
    // null has to end the test here.
    ASSERT_NE(session().checkpoints_of(7), nullptr);
    EXPECT_EQ(*session().checkpoints_of(7), 1);
    // Level 6's count staying at 0 shows that the entry was not credited to the last of the usual
    // levels.
    EXPECT_EQ(session().level_checkpoints[5], 0);
    *session().checkpoints_of(7) = 6;
    frames(2);
    EXPECT_TRUE(race_.shown("FirstLap"));

    // Winning level 6 now unlocks it; winning it, the last, stores nothing.
    for (int level : {6, 7}) {
        SCOPED_TRACE(level);
        // A new store for each pass, so that level 6's key cannot show up in level 7's checks. It
        // must also be provided to the engine, since start() writes through prefs_ and both have
        // to mean the same store.
        prefs_ = std::make_shared<MemoryPrefsStore>();
        engine_.services().provide<PrefsStore>(prefs_);
        start(2, level);
        session().finish_pending = 1;
        frame();
        EXPECT_TRUE(race_.shown("WinBanner"));
        EXPECT_EQ(prefs_->has_key(prefs_key::level_complete(6)), level == 6);
        EXPECT_FALSE(prefs_->has_key(prefs_key::level_complete(7)));
    }
}

// Each case breaks one rule of an otherwise valid row, for example one rival with no freeze delay.
// The refusal comes before anything is shown, so the label keeps its "-" and the rival stays
// hidden.
TEST_F(GameManagerTest, ARowThatCannotBeRacedIsReportedOnceAndSetsNothingUp) {
    struct Case {
        std::function<void(LevelRow&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {[](LevelRow& row) { row.rivals = {4}; }, "rivals holds car 4; there are cars 1 to 3"},
        {[](LevelRow& row) { row.freezeDelays = {}; }, "1 rivals but 0 freezeDelays"},
        {[](LevelRow& row) { row.lapThresholds = {}; },
         "lapThresholds holds 0 counts; a level has 1 to 6"},
        {[](LevelRow& row) {
             row.lapThresholds = {5, 5};
         },
         "lapThresholds must rise from one count to the next"},
        {[](LevelRow& row) { row.musicGroup = 3; }, "musicGroup 3 is neither 1 nor 2"},
        {[](LevelRow& row) { row.gridOrder = {1}; },
         "gridOrder must hold the player (0) and each rival once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // The sink gathers messages over the whole test, so it is emptied to count this case's
        // report alone.
        log_.sink().clear();
        edit_ = [&](RaceScene& race) { c.spoil(*race.find("Level1").get_component<LevelRow>()); };
        start(2, 1);
        // Extra frames give a repeated report the chance to appear; the expected count is exactly
        // one.
        frames(3);
        EXPECT_EQ(race_.manager->TotalLap->text, "-");
        EXPECT_FALSE(race_.rivals[0]->active_self());
        EXPECT_EQ(
            log_.sink().count(fmt::format("GameManager on \"Race\": levelRows[0] {}", c.problem)),
            1u);
    }
}

// Checks 0.05 s either side of each delay: for level 3, car 1 with 3.2 s, the rival still moves at
// 3.15 s and is kinematic at 3.25 s.
TEST_F(GameManagerTest, AFinishedRivalIsFrozenAfterItsLevelsDelay) {
    struct Case {
        int level;
        int car;
        double delay;
    };
    const Case cases[] = {{1, 1, 3.0}, {2, 1, 3.0}, {2, 3, 4.0}, {3, 1, 3.2}, {3, 2, 3.5},
                          {3, 3, 3.7}, {5, 1, 3.2}, {5, 2, 3.5}, {6, 3, 3.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {}, car {}", c.level, c.car));
        start(2, c.level);
        // Level 1's only rival finishing would lose the race and stop the clock; won, it may.
        if (c.level == 1) {
            session().finish_pending = 1;
            frame();
        }
        // A level here has as many laps as its number, so this lap count means the rival has
        // finished.
        race_.drivers[c.car - 1]->set_lap_count(c.level);
        frame();
        const std::string rival = fmt::format("Rival{}", c.car);
        run_for(c.delay - 0.05);
        EXPECT_FALSE(kinematic(rival));
        run_for(0.1);
        EXPECT_TRUE(kinematic(rival));
    }
}

// One rival home still leaves the player second place, so the race is lost only once both have
// finished. Car 2's lap count is set as well, to show that a car outside the level neither counts
// towards the loss nor gets a freeze.
TEST_F(GameManagerTest, Level2IsLostWhenCars1And3FinishFirstAndTheirFreezesNeverRun) {
    start(2, 2);
    // Car 2 does not race in level 2.
    race_.drivers[1]->set_lap_count(2);
    race_.drivers[0]->set_lap_count(2);
    run_for(1.0);
    EXPECT_FALSE(race_.shown("FailedPanel"));

    race_.drivers[2]->set_lap_count(2);
    frame();
    EXPECT_TRUE(race_.shown("FailedPanel"));
    EXPECT_EQ(engine_.time().time_scale(), 0.0);
    EXPECT_TRUE(race_.manager->ShowAdOnce);

    // Longer than both freeze delays (3.0 and 4.0 s), but the clock stands at 0, so the two steps
    // stay pending and no rival turns kinematic.
    run_for(10.0);
    EXPECT_EQ(pending("StopCar1"), 1u);
    EXPECT_EQ(pending("StopCar3"), 1u);
    EXPECT_EQ(pending("StopCar2"), 0u);
    for (const char* rival : {"Rival1", "Rival2", "Rival3"})
        EXPECT_FALSE(kinematic(rival)) << rival;
    EXPECT_FALSE(prefs_->has_key(prefs_key::level_complete(2)));
    EXPECT_TRUE(session().early_levels_music);
}

// Car 1 finishes first and freezes after its 3.2 s; the player then finishes with cars 2 and 3
// still out, which counts as a win.
TEST_F(GameManagerTest, Level3WonInSecondPlaceFreezesTheWinnerThenShowsTheCompletePanel) {
    start(2, 3);
    race_.drivers[0]->set_lap_count(3);
    frame();
    run_for(3.1);
    EXPECT_FALSE(kinematic("Rival1"));
    run_for(0.2);
    EXPECT_TRUE(kinematic("Rival1"));
    EXPECT_EQ(pending("StopCar1"), 0u);

    session().finish_pending = 1;
    frame();
    // The controller takes the finish signal back once it has handled it, so one crossing gives
    // one win.
    EXPECT_EQ(session().finish_pending, 0);
    EXPECT_EQ(prefs_->get_int(prefs_key::level_complete(3)), 1);
    EXPECT_TRUE(race_.shown("WinBanner"));
    EXPECT_TRUE(kinematic("PlayerBody"));
    EXPECT_FALSE(kinematic("Rival2"));

    // The complete panel follows the win by 4 s: absent at 3.9 s, shown at 4.1 s. Only then do the
    // clock and the music group stop.
    run_for(3.9);
    EXPECT_FALSE(race_.shown("LevelCompletePanel"));
    EXPECT_TRUE(music_playing());
    run_for(0.2);
    EXPECT_TRUE(race_.shown("LevelCompletePanel"));
    EXPECT_FALSE(race_.shown("WinBanner"));
    EXPECT_FALSE(race_.shown("FailedPanel"));
    EXPECT_EQ(engine_.time().time_scale(), 0.0);
    EXPECT_FALSE(session().early_levels_music);
    EXPECT_FALSE(race_.manager->levelf3);
    // The session flag is already off, but the player of the music acts on it in the following
    // frame.
    frame();
    EXPECT_FALSE(music_playing());
}

// The key carries the number of the level just won. With the usual six rows level 6 is the last
// and has nothing to unlock, so none of the five keys may exist after it.
TEST_F(GameManagerTest, AWinStoresItsLevelsKeyAndLevel6StoresNone) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        prefs_ = std::make_shared<MemoryPrefsStore>();
        engine_.services().provide<PrefsStore>(prefs_);
        start(2, level);
        session().finish_pending = 1;
        frame();
        EXPECT_TRUE(race_.shown("WinBanner"));
        for (int key = 1; key <= 5; ++key) {
            const std::string name = prefs_key::level_complete(key);
            EXPECT_EQ(prefs_->has_key(name), key == level) << name;
            EXPECT_EQ(prefs_->get_int(name), key == level ? 1 : 0) << name;
        }
    }
}

// In level 1 the only rival finishing normally loses the race at once. Here it does so 1 s after
// the win, inside the 4 s before the complete panel, and the result must not turn.
TEST_F(GameManagerTest, AWonRaceStaysWonWhenTheRivalFinishesBeforeTheCompletePanel) {
    start(2, 1);
    session().finish_pending = 1;
    frame();
    run_for(1.0);
    race_.drivers[0]->set_lap_count(1);
    frames(5);
    // Proves that the rival's finish was noticed, so the absent failed panel is a decision and not
    // a missed event.
    EXPECT_TRUE(race_.manager->chkCar1);
    EXPECT_FALSE(race_.shown("FailedPanel"));
    EXPECT_EQ(engine_.time().time_scale(), 1.0);

    run_for(3.0);
    EXPECT_TRUE(race_.shown("LevelCompletePanel"));
    EXPECT_FALSE(race_.shown("FailedPanel"));
    EXPECT_EQ(prefs_->get_int(prefs_key::level_complete(1)), 1);
}

TEST_F(GameManagerTest, EveryWayOutOfAFailedRaceLeavesWithTheClockRunning) {
    struct Case {
        const char* operation;
        const char* scene;
        // The value menu_opens_on_modes must hold after leaving; of these operations only
        // "nextlevel" sets it.
        int garage_car_select;
    };
    const Case cases[] = {{"restart", "race_track_lake", 0},
                          {"mainmenu", "Loadingscene", 0},
                          {"nextlevel", "Loadingscene", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Cleared for each case because the session outlives the scenes and would keep an earlier
        // value.
        session().menu_opens_on_modes = 0;
        start(2, 1);
        // Leaves a count behind, so that the fresh start at the end has something to clear.
        session().level_checkpoints[0] = 3;
        race_.drivers[0]->set_lap_count(1);
        frame();
        ASSERT_TRUE(race_.shown("FailedPanel"));

        press(c.operation);
        // The failed race may not stop the clock again in the frame before the switch.
        frame();
        EXPECT_EQ(active_scene().name(), c.scene);
        EXPECT_EQ(engine_.time().time_scale(), 1.0);
        EXPECT_EQ(session().menu_opens_on_modes, c.garage_car_select);
        EXPECT_TRUE(session().early_levels_music);
    }
    // The restarted race set itself up again.
    start(2, 1);
    EXPECT_EQ(session().level_checkpoints[0], 0);
    EXPECT_TRUE(race_.shown("IntroCamera1"));
}

// The last entry is emptied so that three good ones come before it: cars 0 to 2 staying hidden
// shows that the whole list is checked before any car is shown.
TEST_F(GameManagerTest, SetUpWithAGapInThePlayerCarsShowsNoCarAndSetsUpNothingElse) {
    edit_ = [](RaceScene& race) { race.manager->Cars_play.back() = {}; };
    start(2, 3);
    frames(3);
    for (int car = 0; car < 3; ++car)
        EXPECT_FALSE(race_.shown(fmt::format("PlayerCar{}", car)));
    EXPECT_EQ(race_.manager->TotalLap->text, "-");
    EXPECT_FALSE(race_.rivals[0]->active_self());
    EXPECT_EQ(pending("Animated22"), 0u);
    EXPECT_EQ(log_.sink().count("GameManager on \"Race\": Cars_play[3] is not set"), 1u);
}

// Points level 2's checkpoint set at an object with nothing to re-arm it. A count of 6 asks for
// the switch to FirstLap, which is given up before any stage object changes, and the frame step
// ends there on each of the ten frames with a single report.
TEST_F(GameManagerTest, ACheckpointSetWithoutItsRearmStopsTheFrameStepAndIsReportedOnce) {
    edit_ = [](RaceScene& race) { race.manager->LapCheckComplete[1] = race.find("Blockage2"); };
    start(2, 2);
    session().level_checkpoints[1] = 6;
    session().finish_pending = 1;
    frames(10);
    EXPECT_TRUE(race_.shown("StartLap"));
    EXPECT_FALSE(race_.shown("FirstLap"));
    // The win step after it does not run either.
    EXPECT_EQ(session().finish_pending, 1);
    EXPECT_FALSE(prefs_->has_key(prefs_key::level_complete(2)));
    EXPECT_EQ(log_.sink().count(
                  "GameManager on \"Race\": LapCheckComplete[1] (\"Race/Blockage2\") has no "
                  "LapColliderEnable"),
              1u);
}

}  // namespace
}  // namespace lakerace
