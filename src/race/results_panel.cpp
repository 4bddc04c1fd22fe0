/*
 * Fills the finish panel's labels from RaceResults, RaceScore and the saved total. Each `write`
 * fetches everything afresh and rewrites the texts, keeping no copy, so a rival finishing late
 * appears on the next frame. Without results nothing is written, not even the score. Rows and lap
 * labels are matched to racers and laps by index, and the surplus ones are hidden.
 */
#include "race/results_panel.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/ui_image.h"
#include "state/names.h"

namespace lakerace {

namespace {

// Written back to each lap that is not the fastest, so a label loses the highlight once a better
// lap exists.
constexpr UiColor kLapColor = kWhite;

}  // namespace

std::string place_name(int place) {
    const int tens = place % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" despite their last digit, in every hundred: 112 leaves 12 and gives
    // "112th", while 21 gives "21st".
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(place) + suffix;
}

void ResultsPanel::write() {
    const RaceResults* race = config_.component(results);
    if (!race)
        return;
    write_rows(race->order());
    if (const LapTimes* times = race->times())
        write_laps(*times);
    write_score();
    write_unlocks(*race);
}

// Returns null when the child or its TextLabel is absent, and the caller then skips that text.
TextLabel* ResultsPanel::row_label(SceneObject& row, const char* child) {
    SceneObject* object = row.find_child(child);
    return object ? object->get_component<TextLabel>() : nullptr;
}

void ResultsPanel::write_rows(const std::vector<RaceResults::Racer>& order) {
    // Gaps are measured from this entry, so `order` must begin with a finished racer whenever
    // anyone has finished.
    const RaceResults::Racer* winner =
        order.empty() || !order.front().finish ? nullptr : &order.front();
    for (size_t i = 0; i < rows.size(); ++i) {
        SceneObject* row = config_.element(rows, i);
        // A missing row ends the pass, leaving the later rows as they were.
        if (!row)
            return;
        row->set_active(i < order.size());
        if (i >= order.size())
            continue;
        const RaceResults::Racer& racer = order[i];
        std::string time = "-";
        std::string gap;
        if (racer.finish) {
            time = format_race_time(*racer.finish);
            // A winner at 60.0 s and a racer at 62.5 s give "+2.5 s".
            if (&racer != winner)
                gap = fmt::format("+{:.1f} s", *racer.finish - *winner->finish);
        } else {
            gap = racer.car == 0 ? "did not finish" : "still racing";
        }
        const std::pair<const char*, std::string> texts[] = {
            {"Place", place_name(static_cast<int>(i) + 1)},
            {"Name", racer.name},
            {"Time", time},
            {"Gap", gap}};
        for (const auto& [child, text] : texts) {
            if (TextLabel* label = row_label(*row, child))
                label->text = text;
        }
        if (SceneObject* swatch = row->find_child("Swatch")) {
            if (UiImage* image = swatch->get_component<UiImage>())
                image->color = racer.color;
        }
    }
}

void ResultsPanel::write_laps(const LapTimes& times) {
    const std::vector<double>& laps = times.laps();
    const std::optional<double> best = times.best_lap_seconds();
    for (size_t i = 0; i < lapRows.size(); ++i) {
        TextLabel* label = config_.component(lapRows[i], "lapRows");
        if (!label)
            return;
        label->object().set_active(i < laps.size());
        if (i >= laps.size())
            continue;
        // A lone lap is not marked, having nothing to beat; laps that tie for the best are all
        // marked.
        const bool fastest = best && laps[i] == *best && laps.size() > 1;
        label->text = fmt::format("Lap {}   {}{}", i + 1, format_race_time(laps[i]),
                                  fastest ? "   best" : "");
        label->color = fastest ? bestLapColor : kLapColor;
    }
}

void ResultsPanel::write_score() {
    TextLabel* label = config_.component(scoreText);
    if (!label)
        return;
    const RaceScore* race = score.get();
    const float earned = race ? race->earned() : 0.0f;
    const float total = engine().services().get<PrefsStore>().get_float(prefs_key::kScore);
    label->text = fmt::format("Score +{:.0f}   Total {:.0f}", earned, total);
}

void ResultsPanel::write_unlocks(const RaceResults& race) {
    // An unset handle is allowed, so it is tested before `config_` is asked for the component.
    if (!unlockText)
        return;
    TextLabel* label = config_.component(unlockText);
    if (!label)
        return;
    std::string text;
    for (const std::string& line : race.unlocked())
        text += (text.empty() ? "" : "   ") + line + " unlocked";
    // Assigned even when empty, which clears any earlier text.
    label->text = text;
}

}  // namespace lakerace
