#include "app/frontend/focus_navigation.h"

#include <algorithm>
#include <cmath>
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

// How far target `to` lies from `from` going (dx, dy); nothing when it does not lie that way.
// A target level with the focused one (overlapping it across the direction) is nearer than any
// that is not, so Left on a row stays on that row.
std::optional<float> distance_towards(const PixelRect& from, const PixelRect& to, float dx,
                                      float dy) {
    const Point a = centre(from);
    const Point b = centre(to);
    const float ahead = (b.x - a.x) * dx + (b.y - a.y) * dy;
    if (ahead <= 0.5f)
        return std::nullopt;
    const bool level = dx != 0.0f ? to.y < from.y + from.height && from.y < to.y + to.height
                                  : to.x < from.x + from.width && from.x < to.x + to.width;
    const float aside = std::abs((b.x - a.x) * dy - (b.y - a.y) * dx);
    constexpr float kOffLevel = 100000.0f;
    return level ? ahead : kOffLevel + ahead + 2.0f * aside;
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
