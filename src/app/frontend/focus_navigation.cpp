#include "app/frontend/focus_navigation.h"

#include <algorithm>
#include <limits>

namespace lakerace {

namespace {

struct Point {
    float x;
    float y;
};

Point centre(const PixelRect& rect) {
    return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

// How far target `to` lies from `from` going (dx, dy); nothing when it does not lie that way
// (it must start past the focused one's middle, so a wide button below is not "to the right").
// The gap between their edges that way, plus twice the gap across it: a target level with the
// focused one (overlapping it across the direction) is nearest, so Left on a row stays on that
// row, yet one a little off the row is still reached before one far along it.
std::optional<float> distance_towards(const PixelRect& from, const PixelRect& to, float dx,
                                      float dy) {
    const Point middle = centre(from);
    const bool that_way = dx > 0.0f   ? to.x > middle.x
                          : dx < 0.0f ? to.x + to.width < middle.x
                          : dy > 0.0f ? to.y > middle.y
                                      : to.y + to.height < middle.y;
    if (!that_way)
        return std::nullopt;
    auto gap = [](float start_a, float length_a, float start_b, float length_b) {
        return std::max({start_b - (start_a + length_a), start_a - (start_b + length_b), 0.0f});
    };
    const float x_gap = gap(from.x, from.width, to.x, to.width);
    const float y_gap = gap(from.y, from.height, to.y, to.height);
    return dx != 0.0f ? x_gap + 2.0f * y_gap : y_gap + 2.0f * x_gap;
}

}  // namespace

std::optional<size_t> FocusNavigation::focused(const std::vector<FocusTarget>& targets) const {
    if (!focus_)
        return std::nullopt;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].id == focus_)
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> FocusNavigation::move(const std::vector<FocusTarget>& targets,
                                            FocusMove move) {
    if (targets.empty()) {
        focus_ = nullptr;
        return std::nullopt;
    }
    std::optional<size_t> from = focused(targets);
    size_t to = 0;
    if (!from) {
        to = 0;
    } else if (move == FocusMove::kNext) {
        to = (*from + 1) % targets.size();
    } else if (move == FocusMove::kPrevious) {
        to = (*from + targets.size() - 1) % targets.size();
    } else {
        const float dx = move == FocusMove::kLeft ? -1.0f : move == FocusMove::kRight ? 1.0f : 0.0f;
        const float dy = move == FocusMove::kUp ? -1.0f : move == FocusMove::kDown ? 1.0f : 0.0f;
        float best = std::numeric_limits<float>::max();
        to = *from;
        for (size_t i = 0; i < targets.size(); ++i) {
            std::optional<float> distance =
                distance_towards(targets[*from].rect, targets[i].rect, dx, dy);
            if (i != *from && distance && *distance < best) {
                best = *distance;
                to = i;
            }
        }
    }
    focus_ = targets[to].id;
    return to;
}

std::vector<FocusTarget> in_reading_order(std::vector<FocusTarget> targets) {
    std::stable_sort(targets.begin(), targets.end(),
                     [](const FocusTarget& a, const FocusTarget& b) {
                         return centre(a.rect).y < centre(b.rect).y;
                     });
    // A row: the targets whose centres lie within half the first one's height of its centre.
    for (auto row = targets.begin(); row != targets.end();) {
        const float top = centre(row->rect).y;
        const float reach = row->rect.height / 2.0f;
        auto past = std::find_if(row, targets.end(), [&](const FocusTarget& target) {
            return centre(target.rect).y - top > reach;
        });
        std::stable_sort(row, past, [](const FocusTarget& a, const FocusTarget& b) {
            return centre(a.rect).x < centre(b.rect).x;
        });
        row = past;
    }
    return targets;
}

}  // namespace lakerace
