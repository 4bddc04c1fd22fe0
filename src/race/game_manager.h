// The race controller, placed once in the race scene: it sets up the race for the stored mode
// and level, runs the championship intro, switches the lap stages as the player's checkpoints
// count, freezes finished rivals, decides win and failure, and carries the pause, resume,
// restart, main-menu and next-level actions of the race panels.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "state/game_session.h"

namespace lakerace {

class LevelRow;

class GameManager : public Component {
  public:
    static constexpr double kFirstIntroSeconds = 5.0;
    static constexpr double kSecondIntroSeconds = 5.5;
    static constexpr double kGoSignSeconds = 2.0;
    static constexpr int kCountdownBeeps = 3;
    static constexpr double kWinBannerSeconds = 4.0;

    Handle<SceneObject> drivecamera;
    Handle<SceneObject> animatedCamera;
    Handle<SceneObject> animatedCamera22;
    Handle<SceneObject> gamecontrol;
    Handle<SceneObject> gameWin;
    Handle<SceneObject> playerCarPosition;
    Handle<TextLabel> TotalLap;
    Handle<TextLabel> TotalCarPos;
    Handle<SceneObject> GetplayerCar;
    Handle<SceneObject> Lap1Car1Race;
    Handle<SceneObject> Lap1Car2Race;
    Handle<SceneObject> Lap1Car3Race;
    // The player's four cars, indexed like the garage.
    std::vector<Handle<SceneObject>> Cars_play;
    Handle<SceneObject> finishLap;
    Handle<SceneObject> levelcompletepanel;
    Handle<SceneObject> pausepanel;
    // Lap stages: the object of the stage the race is in is shown.
    Handle<SceneObject> startLap;
    Handle<SceneObject> firstlap;
    Handle<SceneObject> Secondlap;
    Handle<SceneObject> thirdlap;
    Handle<SceneObject> fourthlap;
    Handle<SceneObject> fifthlap;
    Handle<SceneObject> Sixthlap;
    Handle<SceneObject> failedpanel;
    Handle<SceneObject> LapOff;
    Handle<SceneObject> PositionOff;
    // Per level, element L-1 for level L: the rivals' circuit, the player's checkpoint set, the
    // blockage and the position checkpoint group.
    std::vector<Handle<SceneObject>> LapsCarPath;
    std::vector<Handle<SceneObject>> LapCheckComplete;
    std::vector<Handle<SceneObject>> Blockage;
    std::vector<Handle<SceneObject>> PositionCheck;
    // The championship's levels, element L-1 for level L: objects that carry the level's
    // LevelRow. Their number is the number of levels.
    std::vector<Handle<SceneObject>> levelRows;
    Handle<SceneObject> GoText;
    // Optional: a sign shown anew with each beep of the count to the start, reading 3, 2, 1.
    Handle<SceneObject> countdownText;

    int checkMode = 0;
    int levelselect = 0;
    // The level the frame step works with: "Level" as read at set-up, in every mode.
    int selectLevel = 0;
    // One-shot guards of the lap stage switches, shared by all levels.
    bool playOnce = false;
    bool playOnce1 = false;
    bool playOnce2 = false;
    bool playOnce3 = false;
    bool playOnce4 = false;
    bool playOnce5 = false;
    bool playOnce6 = false;
    // Which music group this race belongs to; at most one is true.
    bool freeOn = false;
    bool levelf3 = false;
    bool levelf6 = false;
    // The rivals that have finished their laps (in level 2, `chkCar2` is car 3's).
    bool chkCar1 = false;
    bool chkCar2 = false;
    bool chkCar3 = false;
    bool ShowAdOnce = false;
    int countdown_left_ = 0;  // the number the next beep shows

    // The start sequence, scheduled by name.
    void Animated22();
    // One beep of the count to the start, in the last three seconds of the intro.
    void CountdownBeep();
    void DriveCameraON();
    void GOOff();
    // Kept for content; it does nothing.
    void CarStart() {}

    // Panel buttons.
    void pause();
    void resume();
    void restart();
    void mainmenu();
    void nextlevel();

    // Scheduled by the win and the rivals' finish.
    void GameCompletePanel();
    void StopCar1();
    void StopCar2();
    void StopCar3();

  protected:
    void on_start() override;
    void on_update() override;

  private:
    GameSession& session() const { return GameSession::of(*this); }
    void set_up_race();
    bool set_up_level(int level);
    void set_up_free_mode();
    // Turns on this race's music and off the other two groups', so one music plays at a time.
    void play_only(bool& music);
    void set_race_music(bool playing);
    void leave_for(std::string_view scene);

    // The frame step, in order; each returns false where a gap in the scene stops it.
    bool switch_lap_stages();
    bool check_rivals_finish();
    bool check_failure();
    void check_win();

    int level_total() const;
    // A level of the table whose checkpoint count the game keeps.
    bool is_level(int level) const;
    // The level's row, or nullptr (reported once) when it is missing or cannot be raced. The
    // rows are checked the first time one is asked for, and kept.
    const LevelRow* level_row(int level);

    // Car 1 to 3's object, or nullptr once reported.
    SceneObject* rival(int car);
    // The content name of rival `car`'s field, for a check that finds it lacking.
    std::string rival_field(int car) const;
    void freeze_rival(int car);

    // Set once the win step has run: a race that is won cannot also be lost.
    bool won_ = false;
    // Set once the failed panel has shown: its sting plays once.
    bool lost_ = false;
    // Set by the actions that leave the race: nothing may stop the clock again before the
    // switch, or the next scene would start paused.
    bool leaving_ = false;
    ConfigCheck config_{*this};
    std::vector<const LevelRow*> checked_rows_;  // by level - 1
};

}  // namespace lakerace
