// The saved-preference keys, scene names, collider tags and object names the game compares.
// Each literal is spelled here once; everything else uses these constants.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lakerace {

namespace prefs_key {
inline constexpr std::string_view kMode = "Mode";
inline constexpr std::string_view kLevel = "Level";
// "LevelComplete1", "LevelComplete2", ...: set to 1 once championship level `level` is won.
inline std::string level_complete(int level) {
    return "LevelComplete" + std::to_string(level);
}
inline constexpr std::string_view kScore = "Score";
inline constexpr std::string_view kIsAdsPlay = "isAdsPlay";
}  // namespace prefs_key

// Values of "Mode".
namespace game_mode {
inline constexpr int kFree = 1;
inline constexpr int kChampionship = 2;
}  // namespace game_mode

namespace scene_name {
inline constexpr std::string_view kMenu = "Loadingscene";
inline constexpr std::string_view kGarage = "garage";
inline constexpr std::string_view kRace = "race_track_lake";
inline constexpr std::string_view kFreemode = "Freemode";
inline constexpr std::string_view kSample = "SampleScene";
inline constexpr std::string_view kTimeTrial = "time_trial_lake";
}  // namespace scene_name

// The game's sound effects, by their paths under content/assets/.
namespace sound {
inline constexpr std::string_view kRingChime = "audio/ring_chime.wav";
inline constexpr std::string_view kCountdownBeep = "audio/countdown_beep.wav";
inline constexpr std::string_view kGo = "audio/go.wav";
// A short fanfare as the player wins, a falling phrase as the race is lost.
inline constexpr std::string_view kWinSting = "audio/win_sting.wav";
inline constexpr std::string_view kLossSting = "audio/loss_sting.wav";
inline constexpr std::string_view kClick = "audio/click.wav";
inline constexpr std::string_view kLocked = "audio/locked.wav";
}  // namespace sound

namespace tag {
// Contained in the tag of every collider of the player's car.
inline constexpr std::string_view kPlayer = "Player";
// Contained in the tag of every computer car's collider; the exact tag of the one looked up.
inline constexpr std::string_view kChampion = "Champion";
// The exact tag of a position checkpoint.
inline constexpr std::string_view kPosition = "Position";
}  // namespace tag

namespace object_name {
// The player's counted collider.
inline constexpr std::string_view kPlayerCar = "Player Car";
// The counted colliders of computer cars 1 to 3.
inline constexpr std::array<std::string_view, 3> kComputerCars = {"Level1Car1", "Level1Car2",
                                                                  "Level1Car3"};
}  // namespace object_name

// Tag tests: "contains" for the car tags, as the triggers compare them.
inline bool tag_contains(std::string_view object_tag, std::string_view text) {
    return object_tag.find(text) != std::string_view::npos;
}

}  // namespace lakerace
