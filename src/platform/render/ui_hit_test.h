// Which button a click or touch lands on: the topmost active UiImage or UiButton under the
// pointer takes it, for the nearest UiButton on it or above it (a button's label and icons are
// part of the button). A plain image on top swallows the click, as a panel does.
#pragma once

namespace lakerace {

class SceneManager;
class UiButton;

// nullptr when nothing or a plain image is hit. The button found may still refuse the press
// (not interactable): it covers what lies beneath all the same.
UiButton* button_under_pointer(const SceneManager& scenes, int window_width, int window_height,
                               float x, float y);

}  // namespace lakerace
