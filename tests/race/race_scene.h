// The race scene as the race controller expects it, built in code: every reference set, three
// rival cars (hidden, with a rigid body and their computer driver switched off), four player
// cars, six (or as many as asked) of each per-level object, each checkpoint set holding two
// checkpoints, and the championship music on a sound source.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/game_manager.h"
#include "race/lap_check_counter.h"
#include "race/lap_collider_enable.h"
#include "race/level_music_switch.h"
#include "race/level_row.h"

namespace lakerace::testing {

// Declare one per test and call build() from the scene builder before using anything else here.
// The struct holds plain pointers into the scene and owns none of the objects, so they are good
// only while that scene is loaded.
struct RaceScene {
    static constexpr int kLevels = 6;

    // The championship's rows as the race scene carries them.
    struct Row {
        int laps;
        std::vector<int> rivals;
        // Runs parallel to `rivals`, one delay for each rival at the same index.
        std::vector<float> freezeDelays;
        // One rising checkpoint count per lap, so its size equals `laps`.
        std::vector<int> lapThresholds;
        int musicGroup;
        // Holds the level's rival numbers and a 0, which comes last, so it is one longer than
        // `rivals`.
        std::vector<int> gridOrder;
    };
    // Row `level - 1` belongs to `level`. Rival numbers count from 1 and may skip: level 2 races 1
    // and 3, with delays 3.0 and 4.0, and leaves out 2. A changed row must keep its lists in step.
    inline static const Row kRows[kLevels] = {
        {1, {1}, {3.0f}, {5}, LevelRow::kEarlyMusic, {1, 0}},
        {2, {1, 3}, {3.0f, 4.0f}, {5, 11}, LevelRow::kEarlyMusic, {1, 3, 0}},
        {3, {1, 2, 3}, {3.2f, 3.5f, 3.7f}, {4, 9, 16}, LevelRow::kEarlyMusic, {2, 1, 3, 0}},
        {4, {1, 2, 3}, {3.2f, 3.5f, 3.8f}, {5, 11, 18, 24}, LevelRow::kLateMusic, {2, 1, 3, 0}},
        {5, {1, 2, 3}, {3.2f, 3.5f, 3.8f}, {5, 11, 18, 24, 28}, LevelRow::kLateMusic, {2, 1, 3, 0}},
        {6,
         {1, 2, 3},
         {3.2f, 3.5f, 3.8f},
         {5, 12, 19, 25, 32, 38},
         LevelRow::kLateMusic,
         {2, 1, 3, 0}},
    };

    GameManager* manager = nullptr;
    // Index 0 is Rival1, here and in `rivals`, while the rows use the number 1 for the same car.
    std::array<CarAIControl*, 3> drivers{};
    std::array<SceneObject*, 3> rivals{};
    // Filled in level order, so level 1's set is at index 0. build() appends without clearing, so
    // build only once per RaceScene.
    std::vector<SceneObject*> checkpoint_sets;

    // An object "Level<level>" under `parent` carrying level `level`'s row; a level after the
    // sixth races as the sixth.
    static SceneObject& add_row(SceneObject& parent, int level) {
        SceneObject& object = parent.add_child(fmt::format("Level{}", level));
        LevelRow& row = object.add_component<LevelRow>();
        // Level 8 gives min(8, 6) - 1 = 5, the sixth row, though the object is still named Level8.
        // `level` must be at least 1, or the index falls before the table.
        const Row& data = kRows[std::min(level, kLevels) - 1];
        row.laps = data.laps;
        row.rivals = data.rivals;
        row.freezeDelays = data.freezeDelays;
        row.lapThresholds = data.lapThresholds;
        row.musicGroup = data.musicGroup;
        row.gridOrder = data.gridOrder;
        return object;
    }

    // Builds the scene with `levels` levels into `scene`; call from a scene builder.
    void build(Scene& scene, int levels = kLevels) {
        SceneObject& root = scene.create_object("Race");
        manager = &root.add_component<GameManager>();
        GameManager& m = *manager;
        // Makes each object a child of Race, the object that carries the manager; find() looks
        // names up from there.
        auto object = [&](const std::string& name, bool active) -> SceneObject& {
            SceneObject& o = root.add_child(name);
            o.set_active(active);
            return o;
        };
        auto label = [&](const std::string& name) {
            TextLabel& l = object(name, true).add_component<TextLabel>();
            // A placeholder that is no number, so a test can tell whether the controller has
            // written to the label.
            l.text = "-";
            return Handle<TextLabel>(l);
        };

        m.drivecamera = object("DriveCamera", true);
        m.animatedCamera = object("IntroCamera1", false);
        m.animatedCamera22 = object("IntroCamera2", false);
        m.gamecontrol = object("GameControl", true);
        m.gameWin = object("WinBanner", false);
        m.playerCarPosition = object("PlaceDisplay", true);
        m.TotalLap = label("TotalLap");
        m.TotalCarPos = label("TotalCarPos");
        for (int car = 0; car < 3; ++car) {
            SceneObject& rival = object(fmt::format("Rival{}", car + 1), false);
            rival.add_component<RigidBody>();
            drivers[car] = &rival.add_component<CarAIControl>();
            // The object is hidden and its driver is off as well, so showing the rival is not
            // enough to make it drive; the driver must be enabled separately.
            drivers[car]->set_enabled(false);
            rivals[car] = &rival;
        }
        m.Lap1Car1Race = rivals[0];
        m.Lap1Car2Race = rivals[1];
        m.Lap1Car3Race = rivals[2];
        // Player cars are named from 0, PlayerCar0 to PlayerCar3, unlike the rivals, which start
        // at Rival1.
        for (int car = 0; car < 4; ++car)
            m.Cars_play.emplace_back(object(fmt::format("PlayerCar{}", car), true));
        m.GetplayerCar = object("PlayerBody", true);
        m.GetplayerCar->add_component<RigidBody>();

        // Authored the wrong way round where set-up must put them right.
        m.finishLap = object("FinishLap", true);
        m.levelcompletepanel = object("LevelCompletePanel", true);
        m.pausepanel = object("PausePanel", true);
        m.startLap = object("StartLap", true);
        m.firstlap = object("FirstLap", false);
        m.Secondlap = object("SecondLap", false);
        m.thirdlap = object("ThirdLap", false);
        m.fourthlap = object("FourthLap", false);
        m.fifthlap = object("FifthLap", false);
        m.Sixthlap = object("SixthLap", false);
        m.failedpanel = object("FailedPanel", false);
        m.LapOff = object("LapDisplay", true);
        m.PositionOff = object("PositionDisplay", true);
        // Each pass appends one entry to each per-level list, so index `level - 1` means the same
        // level in all of them. An append skipped for one level would shift the later ones.
        for (int level = 1; level <= levels; ++level) {
            m.LapsCarPath.emplace_back(object(fmt::format("Circuit{}", level), true));
            SceneObject& set = object(fmt::format("Checkpoints{}", level), true);
            auto& rearm = set.add_component<LapColliderEnable>();
            for (int i = 0; i < 2; ++i) {
                SceneObject& checkpoint = set.add_child(fmt::format("Checkpoint{}", i));
                checkpoint.add_component<LapCheckCounter>();
                // Being a child of the set does not put a checkpoint in this list; it has to be
                // added by hand. The physics test extends the same list to reach six checkpoints.
                rearm.AllColliders.emplace_back(checkpoint);
            }
            checkpoint_sets.push_back(&set);
            m.LapCheckComplete.emplace_back(set);
            m.Blockage.emplace_back(object(fmt::format("Blockage{}", level), true));
            m.PositionCheck.emplace_back(object(fmt::format("PositionGroup{}", level), true));
            m.levelRows.emplace_back(add_row(root, level));
        }
        m.GoText = object("GoText", false);

        SceneObject& music = object("Music13", true);
        // The source sits on the same object as the switch, because a switch without one there
        // reports it missing.
        music.add_component<AudioSource>().clip.path = "music/levels13.ogg";
        music.add_component<firstthreelevelSound>();
    }

    // Dereferences the result unchecked, so `name` must be an object that exists, and build() must
    // have set `manager`.
    SceneObject& find(const std::string& name) const { return *manager->object().find_child(name); }
    // Reads only the object's own active flag: a child left on under a hidden parent still counts
    // as shown.
    bool shown(const std::string& name) const { return find(name).active_self(); }
};

}  // namespace lakerace::testing
