/*
 * Adds a championship race's points to the stored score in the first update that finds the win
 * banner active. on_start records the mode, the level and the number of rings, and on_update
 * derives the rings collected from how many are left.
 */
#include "race/race_score.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs_store.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

void RaceScore::on_start() {
    const GameSession::Race& race = GameSession::of(*this).race(*this);
    championship_ = race.mode == game_mode::kChampionship;
    level_ = race.level;
    if (SceneObject* ring_parent = rings.get())
        rings_at_start_ = ring_parent->live_children().size();
}

void RaceScore::on_update() {
    if (awarded_ || !championship_ || level_ < 1 || level_ > 6)
        return;
    SceneObject* banner = config_.object(gameWin);
    if (!banner || !banner->active_in_hierarchy())
        return;
    // Later frames, with the banner still up, return at the top because of this flag; otherwise
    // the score would grow every frame.
    awarded_ = true;
    int placed = 0;
    if (const TextLabel* label = config_.component(place)) {
        const std::string& text = label->text;
        // Text that is no number leaves placed at 0, which earns no place points, though rings
        // still count.
        std::from_chars(text.data(), text.data() + text.size(), placed);
    }
    float points = 0.0f;
    if (placed >= 1 && static_cast<size_t>(placed) <= placePoints.size())
        points = placePoints[static_cast<size_t>(placed) - 1];
    size_t left = rings.get() ? rings->live_children().size() : rings_at_start_;
    // The comparison keeps the unsigned subtraction from wrapping if there are more rings now than
    // at the start.
    size_t collected = rings_at_start_ > left ? rings_at_start_ - left : 0;
    points += ringPoints * static_cast<float>(collected);
    // 100 place points and 3 rings at 10 make 130; at level 3 with a factor of 0.5 that becomes
    // 130 * 2 = 260.
    earned_ = points * (1.0f + levelFactor * static_cast<float>(level_ - 1));
    PrefsStore& prefs = engine().services().get<PrefsStore>();
    prefs.set_float(prefs_key::kScore, prefs.get_float(prefs_key::kScore) + earned_);
    debug_log::info(fmt::format("Race score: place {}, {} rings, level {}: +{:.0f}", placed,
                                collected, level_, earned_));
}

}  // namespace lakerace
