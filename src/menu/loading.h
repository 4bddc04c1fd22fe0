// The menu scene's flow: the title panel, then the tap-to-play panel that leads to the garage;
// on a return from the garage the mode panel and the championship's level panel, which store
// the choice and lead to the race. On the way to the garage and the race it may show the first
// interstitial behind the ads controller's loading screen. Also the store links.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/device/store_link.h"

namespace lakerace {

class AdsController;

class Loading : public Component {
  public:
    // Real seconds the ads loading screen shows before the interstitial, and after it.
    static constexpr double kAdWait = 2.0;
    // Game seconds the title shows alone on a fresh arrival.
    static constexpr double kTitleTime = 6.0;

    // Title panel; shown again as a cover just before the switch to the garage.
    Handle<SceneObject> loading;
    // The menu's own loading screen, shown when the way to the race begins; never hidden here.
    Handle<SceneObject> loadingscreen;
    // Tap-to-play panel with the start button.
    Handle<SceneObject> GameStart;
    Handle<SceneObject> ModePanel;
    Handle<SceneObject> LevelPanel;

    // The app store the two links lead to: a plain host name, the maker's developer name and
    // this game's package identifier.
    std::string store_host;
    std::string developer_name;
    std::string package_id;

    // The start button: the way to the garage.
    void gameStart();
    // A new, not yet started way to the garage (ad first when one may be shown).
    Sequence Ads();
    // A new, not yet started way to the race (ad first when one may be shown).
    Sequence ShowAds();
    void ModeSelectMenu();
    // Shows the start panel over the title, which stays.
    void TapToplay();
    // Back from the level panel to the mode panel, and from the mode panel to the start panel
    // over the title; false at the top, where no panel is left to close.
    bool back_one_panel();
    // The panels' Back buttons: the same step back, for a player with no Escape key.
    void BackOnePanel() { (void)back_one_panel(); }
    // Free mode leaves "Level" as it is.
    void freeMode();
    void ChampionMode();
    // Straight to the time trial: no loading screen, no ad, "Mode" and "Level" as they are.
    void timeTrial();
    // Stores any level number as given; the panel's locks are the only check.
    void Level1(int val);
    // Straight to the race: no loading screen, no ad.
    void Level2();
    void Level3();
    void Level4();
    void Level5();
    void Level6();
    // The maker's developer page in the store.
    void Moregames();
    // This game's store page, for rating it.
    void rateus();

  protected:
    void on_start() override;

  private:
    // The controller when it is alive, the device is online and ads are not removed, tested in
    // that order and stopping at the first that fails; otherwise nullptr.
    AdsController* controller_for_ad() const;
    // A panel field, by member and name (for the configuration report).
    struct Panel {
        Handle<SceneObject> Loading::*field = nullptr;
        const char* name = nullptr;
    };
    // Shows `before`, runs the ad break when an ad may be shown (the controller's loading screen,
    // the first interstitial after 2 s, 2 s more), shows `after`, then asks for `scene`. A panel
    // left out is skipped; one that is missing from the scene stops the way there.
    Sequence ad_break_to(std::string_view scene, Panel before, Panel after);
    // Stores "Level" after starting the way to the race, as the level buttons do.
    void race_with_ad(int level);
    void race_now(int level);
    void store_int(std::string_view key, int value) const;
    // Opens the store page of `id` (the member developer_name or package_id) on `store_host`.
    void open_store_link(StorePage page, const std::string& id);

    ConfigCheck config_check_{*this};
};

}  // namespace lakerace
