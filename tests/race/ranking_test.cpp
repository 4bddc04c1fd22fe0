/*
 * Checks how checkpoint passes become the places on the display: trigger entries raise per-racer
 * counts in the session, and the ranking component turns them, with distance round the circuit to
 * part equal counts, into a label and numbered markers. start_race enters a small scene, which
 * builds it anew and renews the fixture's pointers. A test therefore changes the build settings
 * first, starts the race, then sets counts or positions and runs a frame, since starting clears
 * the counts and frames update the display.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/ui/text_label.h"
#include "race/level_row.h"
#include "race/manage_position_car.h"
#include "race/position_collide.h"
#include "race/race_fixture.h"
#include "race/race_scene.h"
#include "state/names.h"

namespace lakerace {
namespace {

// Racers in the order the tables list them: player, car 1, car 2, car 3.
constexpr int kRacers = 4;
constexpr int kNone = -1;
using Shown = std::array<int, kRacers>;  // the marker element each racer shows, kNone for none
using RacerCounts = std::array<int, kRacers>;

// No physics runs here: entries are delivered by hand and cars are moved by writing positions.
// marker_count_, edit_row_ and with_circuit_ are read while the scene is built, so they must be
// set before start_race.
class RankingTest : public testing::RaceFixture {
  protected:
    RankingTest() {
        add_scene("race_track_lake", [this](Scene& scene) {
            SceneObject& display = scene.create_object("Ranking");
            ranking_ = &display.add_component<ManagePositionCar>();
            place_ = &display.add_child("Place").add_component<TextLabel>();
            place_->text = "?";
            ranking_->curentposition = place_;
            std::vector<Handle<SceneObject>>* arrays[kRacers] = {
                &ranking_->playerCarPosition, &ranking_->Car1Position, &ranking_->Car2Position,
                &ranking_->Car3Position};
            for (int racer = 0; racer < kRacers; ++racer) {
                SceneObject& row = display.add_child(fmt::format("Row{}", racer));
                for (int place = 0; place < marker_count_[racer]; ++place)
                    arrays[racer]->emplace_back(row.add_child(fmt::format("Place{}", place + 1)));
                markers_[racer] = arrays[racer];
            }
            for (int level = 1; level <= testing::RaceScene::kLevels; ++level) {
                SceneObject& row = testing::RaceScene::add_row(display, level);
                if (edit_row_)
                    edit_row_(level, *row.get_component<LevelRow>());
                ranking_->levelRows.emplace_back(row);
            }
            // Belongs to no set, so it has no turn to wait for and repeated entries count.
            checkpoint_ = &scene.create_object("Checkpoint");
            checkpoint_->set_tag("Position");
            checkpoint_->add_component<PositionCollide>();
            gate_ = &scene.create_object("Gate");
            gate_->set_tag("Positions");
            gate_->add_component<PositionCollide>();
            // A set of three in lap order, with a marker between them that is no checkpoint.
            SceneObject& set = scene.create_object("Set");
            // The builder runs again for each start_race; kept entries would point into the scene
            // just left.
            set_.clear();
            for (int i = 0; i < 3; ++i) {
                SceneObject& in_set = set.add_child(fmt::format("Position {}", i + 1));
                in_set.set_tag("Position");
                in_set.add_component<PositionCollide>();
                set_.push_back(&in_set);
                // Makes Position 2 the set's child 2, not 1, so a turn taken from the raw child
                // index would fail.
                if (i == 0)
                    set.add_child("Marker");
            }
            for (const char* name :
                 {"Player Car", "Level1Car1", "Level1Car2", "Level1Car3", "Player Car Body"})
                scene.create_object(name);
            // A square loop 100 m a side from the origin, first along +Z.
            SceneObject& circuit = scene.create_object("Circuit");
            // The last side runs along the X axis from x = 100 back to the origin, which
            // place_along relies on.
            for (glm::vec3 corner : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 100),
                                     glm::vec3(100, 0, 100), glm::vec3(100, 0, 0)})
                circuit.add_child("Waypoint").local().position = corner;
            auto& loop = circuit.add_component<WaypointCircuit>();
            for (int level = 1; with_circuit_ && level <= testing::RaceScene::kLevels; ++level)
                ranking_->circuits.emplace_back(loop);
            for (const char* name : {"Player Car", "Level1Car1", "Level1Car2", "Level1Car3"})
                ranking_->racers.emplace_back(*scene.find(name));
            finished_ = &scene.create_object("Win Banner");
            finished_->set_active(false);
            ranking_->playerFinished = finished_;
        });
    }

    // The level is stored first because the ranking picks its row by it when the scene starts.
    // Object pointers taken before a second call belong to the old scene.
    void start_race(int level) {
        prefs_->set_int(prefs_key::kLevel, level);
        enter("race_track_lake");
    }

    // Reads the places back from the markers' own active flags, zero-based, so 0 here goes with
    // the label 1. With two markers active the expectation fails and the later index is kept.
    Shown shown() const {
        Shown result{};
        for (int racer = 0; racer < kRacers; ++racer) {
            result[racer] = kNone;
            const auto& markers = *markers_[racer];
            for (size_t i = 0; i < markers.size(); ++i) {
                if (!markers[i]->active_self())
                    continue;
                // At most one marker of a racer may show.
                EXPECT_EQ(result[racer], kNone) << "racer " << racer;
                result[racer] = static_cast<int>(i);
            }
        }
        return result;
    }

    // Writes the session directly, past the checkpoints and their turns. passes_counted must be
    // set too, or the display would stay on the starting grid.
    void set_counts(const RacerCounts& counts) {
        session().player_passes = counts[0];
        session().rival_passes[0] = counts[1];
        session().rival_passes[1] = counts[2];
        session().rival_passes[2] = counts[3];
        session().passes_counted = 1;
    }

    // The entry goes straight to the component, so the car's position plays no part. The racer
    // must exist in the active scene, because the result of find is dereferenced.
    void pass(SceneObject& checkpoint, const char* racer) {
        checkpoint.get_component<PositionCollide>()->deliver_trigger_enter(
            *active_scene().find(racer));
    }

    std::array<int, kRacers> marker_count_{4, 4, 4, 4};
    std::function<void(int, LevelRow&)> edit_row_;  // changes a level's row as it is built
    bool with_circuit_ = true;  // the ranking is given the circuit for every level
    ManagePositionCar* ranking_ = nullptr;
    TextLabel* place_ = nullptr;
    std::array<std::vector<Handle<SceneObject>>*, kRacers> markers_{};
    // Puts each racer's car `along` m round the circuit from its start, a negative distance on
    // the loop's last side, short of the start.
    void place_along(const std::array<float, kRacers>& along) {
        const char* names[] = {"Player Car", "Level1Car1", "Level1Car2", "Level1Car3"};
        for (int racer = 0; racer < kRacers; ++racer) {
            // 30 becomes (0, 0, 30) on the first side and -5 becomes (5, 0, 0), 5 m before the
            // loop closes. Keep values within 100 either way to stay on those two sides.
            const float s = along[racer];
            active_scene().find(names[racer])->local().position =
                s >= 0.0f ? glm::vec3(0.0f, 0.0f, s) : glm::vec3(-s, 0.0f, 0.0f);
        }
    }

    SceneObject* checkpoint_ = nullptr;
    SceneObject* gate_ = nullptr;
    SceneObject* finished_ = nullptr;
    std::vector<SceneObject*> set_;
};

TEST_F(RankingTest, ACheckpointOfASetCountsOnlyInItsTurn) {
    struct Case {
        const char* name;
        std::vector<int> entries;  // checkpoints of the set entered in turn by the player
        int count;
    };
    // In the missed case 0 counts, then 2, 0 and 2 are out of turn, and the closing 1 and 2 count,
    // making 3. A counted entry moves the turn on, and after the third checkpoint it returns to
    // the first.
    const Case cases[] = {
        {"in lap order, round and on", {0, 1, 2, 0, 1}, 5},
        {"the same one again", {0, 0, 0}, 1},
        // The wrong way round only the one due next counts, about once a lap.
        {"the wrong way round", {2, 1, 0, 2}, 1},
        {"backed over the last one counted and on again", {0, 1, 1, 0, 1, 2}, 3},
        {"one missed: nothing more until it is passed", {0, 2, 0, 2, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_race(3);
        log_.sink().clear();
        for (int entry : c.entries)
            pass(*set_[static_cast<size_t>(entry)], "Player Car");
        EXPECT_EQ(session().player_passes, c.count);
        EXPECT_EQ(log_.sink().count("P"), static_cast<size_t>(c.count));
    }
    // Each racer has its own turn.
    start_race(3);
    pass(*set_[0], "Level1Car1");
    pass(*set_[1], "Level1Car2");
    pass(*set_[0], "Level1Car2");
    pass(*set_[1], "Level1Car2");
    EXPECT_EQ(session().rival_passes[0], 1);
    EXPECT_EQ(session().rival_passes[1], 2);
}

TEST_F(RankingTest, RacersWithEqualCountsArePlacedByHowFarRoundTheCircuitTheyAre) {
    struct Case {
        int level;
        RacerCounts counts;
        std::array<float, kRacers> along;
        const char* label;
        Shown shown;
    };
    // Across the start, car 1 at 2 leads car 2 at -1, the player at -5 and car 3 at -9, so the
    // player shows index 2 and the label 3.
    const Case cases[] = {
        {1, {4, 4, 0, 0}, {30.0f, 20.0f, 0.0f, 0.0f}, "1", {0, 1, kNone, kNone}},
        {1, {4, 4, 0, 0}, {20.0f, 30.0f, 0.0f, 0.0f}, "2", {1, 0, kNone, kNone}},
        // A count decides before the distance does.
        {1, {5, 4, 0, 0}, {20.0f, 30.0f, 0.0f, 0.0f}, "1", {0, 1, kNone, kNone}},
        {3, {6, 6, 6, 5}, {52.0f, 55.0f, 50.0f, 70.0f}, "2", {1, 0, 2, 3}},
        // Across the start of the loop: 2 m past it is ahead of 5 m short of it.
        {3, {6, 6, 6, 6}, {-5.0f, 2.0f, -1.0f, -9.0f}, "3", {2, 0, 1, 3}},
        // Side by side, the racer listed first is ahead.
        {1, {3, 3, 0, 0}, {40.0f, 40.0f, 0.0f, 0.0f}, "1", {0, 1, kNone, kNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {}, counts {}", c.level, fmt::join(c.counts, ", ")));
        start_race(c.level);
        place_along(c.along);
        set_counts(c.counts);
        frame();
        EXPECT_EQ(place_->text, c.label);
        EXPECT_EQ(shown(), c.shown);
    }
}

TEST_F(RankingTest, APositionCheckpointCountsEveryEntryOfARacersCountedCollider) {
    start_race(3);
    pass(*checkpoint_, "Player Car");
    pass(*checkpoint_, "Level1Car2");
    pass(*checkpoint_, "Level1Car2");
    pass(*checkpoint_, "Level1Car3");
    pass(*checkpoint_, "Level1Car1");
    EXPECT_EQ(session().player_passes, 1);
    EXPECT_EQ(session().rival_passes[0], 1);
    EXPECT_EQ(session().rival_passes[1], 2);
    EXPECT_EQ(session().rival_passes[2], 1);
    // Still 1 after five entries: it marks that counting has begun and is no total.
    EXPECT_EQ(session().passes_counted, 1);
    std::vector<std::string> texts;
    for (const LogLine& line : log_.sink().lines())
        texts.push_back(line.text);
    EXPECT_THAT(texts, ::testing::ElementsAre("P", "C2", "C2", "C3", "C1"));
}

// Breaks one condition at a time: an object that is no racer at a real checkpoint, then real
// racers at a trigger whose tag is one letter longer.
TEST_F(RankingTest, OtherCollidersAndOtherTriggersCountNothing) {
    start_race(3);
    pass(*checkpoint_, "Player Car Body");
    pass(*gate_, "Player Car");
    pass(*gate_, "Level1Car1");
    frame();
    EXPECT_EQ(session().player_passes + session().rival_passes[0] + session().rival_passes[1] +
                  session().rival_passes[2],
              0);
    EXPECT_EQ(session().passes_counted, 0);
    EXPECT_TRUE(log_.sink().lines().empty());
}

TEST_F(RankingTest, TheStartingGridOfEachLevelWaitsForTheFirstPass) {
    struct Case {
        int level;
        Shown grid;
    };
    // Listed by racer, not by place: level 2's row puts car 1 first, car 3 second and the player
    // third.
    const Case cases[] = {
        {0, {kNone, kNone, kNone, kNone}},
        {1, {1, 0, kNone, kNone}},
        {2, {2, 0, kNone, 1}},
        {3, {3, 1, 0, 2}},
        {6, {3, 1, 0, 2}},
        // A level the table has no row for races nobody, as the race controller sets up none.
        {7, {kNone, kNone, kNone, kNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // What the last race left behind is cleared at the start.
        set_counts({4, 3, 2, 1});
        start_race(c.level);
        EXPECT_EQ(session().passes_counted, 0);
        EXPECT_EQ(session().player_passes + session().rival_passes[0] + session().rival_passes[1] +
                      session().rival_passes[2],
                  0);
        session().player_passes = 2;
        frames(3);
        EXPECT_EQ(shown(), c.grid);
        EXPECT_EQ(place_->text, "?");
    }
}

// Racers whose counts differ from the others are still placed; a tied player also keeps the old
// label.
TEST_F(RankingTest, RacersArePlacedByHigherCountsAndWithNoCircuitTiedRacersKeepTheirMarkers) {
    with_circuit_ = false;
    struct Case {
        int level;
        RacerCounts counts;
        const char* label;  // "?" is the scene's text, kept
        Shown shown;
    };
    // With 5, 5, 0, 6 on level 2, car 3 takes marker 0 while the tied player and car 1 keep 2 and
    // 0 from the grid, so two racers show the same place.
    const Case cases[] = {
        {1, {4, 3, 0, 0}, "1", {0, 1, kNone, kNone}},
        {1, {3, 4, 0, 0}, "2", {1, 0, kNone, kNone}},
        {1, {4, 4, 0, 0}, "?", {1, 0, kNone, kNone}},
        {2, {5, 6, 0, 4}, "2", {1, 0, kNone, 2}},
        {2, {5, 5, 0, 6}, "?", {2, 0, kNone, 0}},
        {3, {7, 9, 8, 6}, "3", {2, 0, 1, 3}},
        {6, {9, 8, 6, 7}, "1", {0, 1, 3, 2}},
        {3, {1, 0, 0, 0}, "1", {0, 1, 0, 2}},
        {4, {5, 5, 7, 3}, "?", {3, 1, 0, 3}},
        {0, {3, 2, 1, 0}, "?", {kNone, kNone, kNone, kNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {}, counts {}", c.level, fmt::join(c.counts, ", ")));
        start_race(c.level);
        set_counts(c.counts);
        frame();
        EXPECT_EQ(place_->text, c.label);
        EXPECT_EQ(shown(), c.shown);
    }
}

// By counts alone 9 against 12 and 11 would put the player third, so the unchanged label shows
// that the finished place is held.
TEST_F(RankingTest, APlayerWhoHasFinishedKeepsTheirPlace) {
    start_race(2);
    set_counts({10, 9, 0, 8});
    frame();
    ASSERT_EQ(place_->text, "1");
    finished_->set_active(true);
    frame();
    // The rivals drive on past the parked winner, or bump it back over a checkpoint.
    set_counts({9, 12, 0, 11});
    frame();
    EXPECT_EQ(place_->text, "1");
    EXPECT_EQ(shown(), (Shown{0, 1, kNone, 2})) << "the others are placed behind";
}

// One racer at 1000 is enough. Ranked by counts, 999 against 1000 would put the player second, so
// a label still at 1 shows that ranking stopped.
TEST_F(RankingTest, ACountOfAThousandFreezesTheDisplay) {
    start_race(1);
    set_counts({5, 3, 0, 0});
    frame();
    ASSERT_EQ(place_->text, "1");

    set_counts({999, 1000, 0, 0});
    frames(3);
    EXPECT_EQ(place_->text, "1");
    EXPECT_EQ(shown(), (Shown{0, 1, kNone, kNone}));
    // The ranked frame recorded the player's 5 at index 5; the frozen frames did not record 999.
    EXPECT_EQ(ranking_->Playerarray[5], 5);
    EXPECT_EQ(ranking_->Playerarray[999], 0);
}

// Replaces level 2's usual rivals, cars 1 and 3, with car 2, so a line-up fixed by level number
// would fail here.
TEST_F(RankingTest, TheGridAndTheRankedRacersComeFromTheLevelsRow) {
    edit_row_ = [](int level, LevelRow& row) {
        if (level != 2)
            return;
        row.rivals = {2};
        row.freezeDelays = {3.0f};
        // Car 2 is written as 2 and the player as 0, so this grid has the player first.
        row.gridOrder = {0, 2};
    };
    start_race(2);
    frames(2);
    EXPECT_EQ(shown(), (Shown{0, kNone, 1, kNone}));
    // Car 1 and car 3 are not in this race: their counts rank nobody.
    set_counts({1, 5, 2, 5});
    frames(2);
    EXPECT_EQ(shown(), (Shown{1, kNone, 0, kNone}));
    EXPECT_EQ(place_->text, "2");
}

// Hiding goes through four places for a racer, and car 3's row ends at index 2, although its own
// grid place on level 3 is index 2 and does exist.
TEST_F(RankingTest, AShortMarkerRowStopsTheGridAndRankingAndIsReportedOnce) {
    marker_count_[3] = 3;
    start_race(3);
    // The grid stopped while hiding, before showing any place.
    EXPECT_EQ(shown()[1], kNone);
    EXPECT_EQ(shown()[2], kNone);

    set_counts({3, 2, 1, 0});
    // The log is not cleared after the start, so the single report covers the start and these
    // frames together.
    frames(5);
    EXPECT_EQ(log_.sink().count(
                  "ManagePositionCar on \"Ranking\": Car3Position has no element 3 (it holds 3)"),
              1u);
}

}  // namespace
}  // namespace lakerace
