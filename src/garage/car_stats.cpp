/*
 * Checks the session's chosen car every frame but rewrites the label and bars only when that
 * number differs from the last one drawn. Edits to the lists in between therefore stay unseen
 * until the car changes.
 */
#include "garage/car_stats.h"

#include <algorithm>
#include <array>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_layout.h"
#include "state/game_session.h"

namespace lakerace {

namespace {

// A bar never shrinks below this share, so the weakest stat still shows.
constexpr float kShortestBar = 0.15f;

}  // namespace

void CarStats::on_update() {
    const int car = GameSession::of(*this).chosen_car;
    if (car == shown_)
        return;
    shown_ = car;
    // A negative choice counts as car 0; cast directly it would become a huge index.
    const auto index = static_cast<size_t>(std::max(car, 0));
    if (TextLabel* label = nameLabel.get())
        label->text = index < names.size() ? names[index] : "";
    const std::array<const std::vector<float>*, 4> stats = {&topSpeed, &acceleration, &braking,
                                                            &grip};
    for (size_t i = 0; i < stats.size() && i < bars.size(); ++i) {
        const std::vector<float>& values = *stats[i];
        SceneObject* bar = bars[i].get();
        UiLayout* layout = bar ? bar->get_component<UiLayout>() : nullptr;
        if (!layout || index >= values.size())
            continue;
        // The list cannot be empty here, because index is below its size, so the iterator may be
        // dereferenced.
        float best = *std::max_element(values.begin(), values.end());
        float share = best > 0.0f ? values[index] / best : 0.0f;
        // With barLength 400, a value of 30 against a best of 40 gives 300, while a share of 0.05
        // is raised to 0.15 and gives 60.
        layout->size[0] = barLength * std::max(share, kShortestBar);
    }
}

}  // namespace lakerace
