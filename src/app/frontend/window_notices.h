// Lines the player must read whatever the scene shows: progress that is not being saved (in every
// scene) and content files the start-up check found broken (on the menu), and for a few seconds a
// link that could not be opened, drawn as a dark band along the top of the window.
#pragma once

#include <string>
#include <vector>

#include "platform/render/ui_draw_list.h"

namespace lakerace {

class Engine;

// What to show this frame, most urgent first; empty when all is well.
std::vector<std::string> window_notices(Engine& engine);

// The notices that pass: each link the device could not open shows for kShownSeconds.
class PassingNotices {
  public:
    static constexpr double kShownSeconds = 6.0;

    // Takes the device's new link failures; `now` in real seconds.
    void update(Engine& engine, double now);
    // Those on show since the last update, oldest first.
    std::vector<std::string> on_show() const;

  private:
    struct Shown {
        std::string line;
        double until;
    };
    std::vector<Shown> shown_;
};

// The band and its notices, wrapped to the window's width, to draw over everything else.
std::vector<UiDrawItem> notice_band(const std::vector<std::string>& notices, int width, int height);

}  // namespace lakerace
