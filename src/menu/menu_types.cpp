/*
 * Ties the names used in content to the fields and operations of the menu's components. Handles,
 * lists and store identifiers are filled in by content through these names, and the components
 * read them once the scene runs. As the strings are matched by content, they must stay as they are
 * even when a C++ member is renamed.
 */
#include "menu/menu_types.h"

#include "menu/back_buttons.h"
#include "menu/level_lock_status.h"
#include "menu/loading.h"
#include "menu/sample.h"
#include "menu/scene.h"
#include "state/game_session.h"

namespace lakerace {

void register_menu_types(TypeRegistry& registry) {
    // Ads and ShowAds are left out because they return a sequence that still has to be started;
    // gameStart and the mode and level operations start it. Level1 alone takes an argument, the
    // level number. BackOnePanel stands in for back_one_panel, whose result a button has no use
    // for.
    registry.add<Loading>("Loading")
        .field("loading", &Loading::loading)
        .field("loadingscreen", &Loading::loadingscreen)
        .field("GameStart", &Loading::GameStart)
        .field("ModePanel", &Loading::ModePanel)
        .field("LevelPanel", &Loading::LevelPanel)
        .field("store_host", &Loading::store_host)
        .field("developer_name", &Loading::developer_name)
        .field("package_id", &Loading::package_id)
        .operation("gameStart", &Loading::gameStart)
        .operation("ModeSelectMenu", &Loading::ModeSelectMenu)
        .operation("TapToplay", &Loading::TapToplay)
        .operation("freeMode", &Loading::freeMode)
        .operation("ChampionMode", &Loading::ChampionMode)
        .operation("timeTrial", &Loading::timeTrial)
        .operation("Level1", &Loading::Level1)
        .operation("Level2", &Loading::Level2)
        .operation("Level3", &Loading::Level3)
        .operation("Level4", &Loading::Level4)
        .operation("Level5", &Loading::Level5)
        .operation("Level6", &Loading::Level6)
        .operation("BackOnePanel", &Loading::BackOnePanel)
        .operation("Moregames", &Loading::Moregames)
        .operation("rateus", &Loading::rateus);
    // The fields a1 to a5 are results: on_start overwrites them from the stored flags, and
    // unlocking does not read them, so values set in content have no effect.
    registry.add<LevelLockStatus>("LevelLockStatus")
        .field("Levels", &LevelLockStatus::Levels)
        .field("Locks", &LevelLockStatus::Locks)
        .field("a1", &LevelLockStatus::a1)
        .field("a2", &LevelLockStatus::a2)
        .field("a3", &LevelLockStatus::a3)
        .field("a4", &LevelLockStatus::a4)
        .field("a5", &LevelLockStatus::a5);
    // This class field is the session flag that Loading reads and clears on arrival, so its value
    // outlives the garage scene.
    registry.add<BackButtons>("BackButtons")
        .class_field("garageCarSelect", &GameSession::menu_opens_on_modes)
        .operation("carSelect", &BackButtons::carSelect)
        .operation("BacktoLoading", &BackButtons::BacktoLoading);
    registry.add<Sample>("Sample")
        .operation("restart", &Sample::restart)
        .operation("restarterrain", &Sample::restarterrain)
        .operation("ForestRoad", &Sample::ForestRoad)
        .operation("LakeScene", &Sample::LakeScene);
    // Shares two operation names with Sample; they are listed per type, so each component keeps
    // its own targets.
    registry.add<menu::Scene>("Scene")
        .operation("ForestRoad", &menu::Scene::ForestRoad)
        .operation("LakeScene", &menu::Scene::LakeScene)
        .operation("MainScene", &menu::Scene::MainScene);
}

}  // namespace lakerace
