// Checks of a screen's user-interface layout at 4:3, 16:9 and 21:9: elements on show stay
// inside their parents and apart from each other, and texts fit their labels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/scene_object.h"
#include "platform/render/font_atlas.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace lakerace::testing {

struct Screen {
    int width;
    int height;
};
inline constexpr Screen kScreens[] = {{800, 600}, {1280, 720}, {2560, 1080}};
// Rounding of scaled rectangles.
inline constexpr float kSlack = 0.5f;

inline bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

inline bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

inline const UiLayout* placed(const SceneObject& object) {
    const UiLayout* layout = object.get_component<UiLayout>();
    return layout && layout->anchor != UiAnchor::kStretch ? layout : nullptr;
}

// The nearest ancestor with a rectangle of its own, or nullptr for the window.
inline const SceneObject* placed_parent(const SceneObject& object) {
    for (const SceneObject* up = object.parent(); up; up = up->parent()) {
        if (placed(*up))
            return up;
    }
    return nullptr;
}

inline std::string describe(const SceneObject& object, const PixelRect& rect) {
    return fmt::format("{} at {},{} {}x{}", object.path(), rect.x, rect.y, rect.width, rect.height);
}

// Every element on show under `root` lies inside its parent's rectangle.
inline void expect_inside_parents(const SceneObject& root, const Screen& screen) {
    for (const SceneObject* child : root.live_children()) {
        if (!child->active_in_hierarchy())
            continue;
        if (placed(*child)) {
            const SceneObject* parent = placed_parent(*child);
            PixelRect outer = parent ? screen_rect(*parent, screen.width, screen.height)
                                     : PixelRect{0.0f, 0.0f, static_cast<float>(screen.width),
                                                 static_cast<float>(screen.height)};
            PixelRect rect = screen_rect(*child, screen.width, screen.height);
            EXPECT_TRUE(inside(rect, outer)) << describe(*child, rect) << " leaves its parent at "
                                             << screen.width << "x" << screen.height;
        }
        expect_inside_parents(*child, screen);
    }
}

// An image or text, or a group with one on show inside it; an empty group draws nothing.
inline bool draws(const SceneObject& object) {
    if (object.get_component<UiImage>() || object.get_component<TextLabel>())
        return true;
    for (const SceneObject* child : object.live_children()) {
        if (child->active_in_hierarchy() && draws(*child))
            return true;
    }
    return false;
}

// The elements on show directly in `root`'s rectangle, looking through stretched ones.
inline std::vector<const SceneObject*> elements_in(const SceneObject& root) {
    std::vector<const SceneObject*> found;
    for (const SceneObject* child : root.live_children()) {
        if (!child->active_in_hierarchy() || !draws(*child))
            continue;
        if (placed(*child)) {
            found.push_back(child);
        } else {
            std::vector<const SceneObject*> deeper = elements_in(*child);
            found.insert(found.end(), deeper.begin(), deeper.end());
        }
    }
    return found;
}

inline void expect_apart(const std::vector<const SceneObject*>& elements, const Screen& screen) {
    for (size_t i = 0; i < elements.size(); ++i) {
        for (size_t j = i + 1; j < elements.size(); ++j) {
            PixelRect a = screen_rect(*elements[i], screen.width, screen.height);
            PixelRect b = screen_rect(*elements[j], screen.width, screen.height);
            EXPECT_FALSE(overlap(a, b))
                << describe(*elements[i], a) << " overlaps " << describe(*elements[j], b) << " at "
                << screen.width << "x" << screen.height;
        }
    }
}

// Every text on show under `root` is no wider than its label; labels scale with the screen,
// so the reference screen shows it for every size.
inline void expect_texts_fit(const SceneObject& root, const FontAtlas& font) {
    for (const SceneObject* child : root.live_children()) {
        if (!child->active_in_hierarchy())
            continue;
        if (const TextLabel* label = child->get_component<TextLabel>()) {
            const PixelRect rect = screen_rect(*child, static_cast<int>(UiLayout::kReferenceWidth),
                                               static_cast<int>(UiLayout::kReferenceHeight));
            const float width = font.text_width(label->text, static_cast<float>(label->font_size));
            EXPECT_LE(width, rect.width) << "\"" << label->text << "\" in " << child->path();
        }
        expect_texts_fit(*child, font);
    }
}

}  // namespace lakerace::testing
