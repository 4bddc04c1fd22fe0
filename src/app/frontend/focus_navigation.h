// Keyboard and gamepad focus over what can be pressed on screen: Tab and Shift+Tab go round the
// targets in reading order, the arrows and the pad's d-pad go to the nearest target that way,
// and the first move only shows the focus, on the first target.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/pixel_rect.h"

namespace lakerace {

enum class FocusMove { kNext, kPrevious, kUp, kDown, kLeft, kRight };

// A thing that can take the focus: its identity (compared, never followed) and its rectangle.
struct FocusTarget {
    const void* id = nullptr;
    PixelRect rect;
};

class FocusNavigation {
  public:
    // The index of the focused target among `targets`; nothing when the focus is on none of them
    // (nothing focused yet, or the focused one is gone).
    std::optional<size_t> focused(const std::vector<FocusTarget>& targets) const;
    // Moves the focus and returns the target it lands on.
    std::optional<size_t> move(const std::vector<FocusTarget>& targets, FocusMove move);
    void clear() { focus_ = nullptr; }
    void focus_on(const void* id) { focus_ = id; }

  private:
    const void* focus_ = nullptr;
};

// `targets` sorted top to bottom, then left to right, by their centres' rows.
std::vector<FocusTarget> in_reading_order(std::vector<FocusTarget> targets);

}  // namespace lakerace
