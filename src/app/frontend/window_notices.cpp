/*
 * Collects the problems a player should know about and lays them out as a band along the top of
 * the window. `window_notices` reads lasting problems afresh from the services on each call, while
 * `PassingNotices` stores failures that are handed over once and drops them when their time is up.
 * `notice_band` takes the lines from both, wraps them to the window's width and returns items to
 * draw.
 */
#include "app/frontend/window_notices.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/content_check.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/prefs/prefs_store.h"

namespace lakerace {

namespace {

// The band's text scales with the window, as the scenes' own labels do on a 1080-line screen.
constexpr float kLinePixelsAt1080 = 26.0f;
// A little wider than the font's average glyph, so a wrapped line never runs off the band.
constexpr float kGlyphWidthPerPixel = 0.6f;
constexpr UiColor kBandColor = {0.45f, 0.05f, 0.05f, 0.85f};

// `line` broken at spaces into pieces of at most `columns` characters (a word longer than that
// stands alone).
std::vector<std::string> wrapped(const std::string& line, size_t columns) {
    std::vector<std::string> pieces;
    std::string piece;
    size_t start = 0;
    while (start < line.size()) {
        // `find` gives `npos` after the last space, and the minimum turns that into the end of the
        // line.
        size_t end = std::min(line.find(' ', start), line.size());
        std::string word = line.substr(start, end - start);
        // The 1 is the joining space: with 10 columns, "hello" and "lake" fit exactly, but "hello"
        // and "world" need 11 and are split. Lengths are in bytes, so accented text wraps a little
        // earlier.
        if (!piece.empty() && piece.size() + 1 + word.size() > columns) {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += (piece.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

}  // namespace

std::vector<std::string> window_notices(Engine& engine) {
    std::vector<std::string> lines;
    if (const PrefsStore* prefs = engine.services().find<PrefsStore>();
        prefs && !prefs->save_problem().empty()) {
        lines.push_back(prefs->save_problem());
    }
    const ContentNotices* content = engine.services().find<ContentNotices>();
    // Content problems show only while the menu is active; a save problem shows in whatever scene
    // is on.
    if (content && menu_is_active(engine.scenes())) {
        for (const std::string& line : content->lines)
            lines.push_back("Broken content (that part will not open): " + line);
    }
    return lines;
}

void PassingNotices::update(Engine& engine, double now) {
    // `now` must come from the same clock on each call, as the end times stored below are compared
    // with it.
    std::erase_if(shown_, [now](const Shown& shown) { return shown.until <= now; });
    if (DeviceServices* device = engine.services().find<DeviceServices>()) {
        for (std::string& failure : device->take_link_failures()) {
            // The device's line starts as a log line does, in lower case.
            if (!failure.empty())
                failure[0] =
                    static_cast<char>(std::toupper(static_cast<unsigned char>(failure[0])));
            shown_.push_back({std::move(failure), now + kShownSeconds});
        }
    }
}

std::vector<std::string> PassingNotices::on_show() const {
    std::vector<std::string> lines;
    for (const Shown& shown : shown_)
        lines.push_back(shown.line);
    return lines;
}

std::vector<UiDrawItem> notice_band(const std::vector<std::string>& notices, int width,
                                    int height) {
    if (notices.empty())
        return {};
    // At 720 lines the text is about 17.3 pixels high; below roughly 498 lines the minimum of 12
    // takes over.
    const float line_pixels = std::max(12.0f, kLinePixelsAt1080 * height / 1080.0f);
    const float line_height = line_pixels * 1.4f;
    const float margin = line_pixels * 0.6f;
    // At 1280 x 720 this gives 1259.2 / 10.4, so 121 columns. The minimum of 10 also keeps a
    // negative width from being converted to `size_t`.
    const auto columns = static_cast<size_t>(
        std::max(10.0f, (width - 2 * margin) / (line_pixels * kGlyphWidthPerPixel)));
    std::vector<std::string> lines;
    for (const std::string& notice : notices) {
        for (std::string& piece : wrapped(notice, columns))
            lines.push_back(std::move(piece));
    }
    std::vector<UiDrawItem> items;
    UiDrawItem band;
    // The height follows the wrapped lines: two lines at 720 give about 69 pixels. The band is
    // added before the text so that it lies behind it.
    band.rect = {0.0f, 0.0f, static_cast<float>(width), line_height * lines.size() + 2 * margin};
    band.color = kBandColor;
    items.push_back(band);
    for (size_t i = 0; i < lines.size(); ++i) {
        UiDrawItem text;
        text.kind = UiDrawItem::Kind::kText;
        text.rect = {margin, margin + line_height * i, width - 2 * margin, line_height};
        text.text = lines[i];
        text.font_pixels = line_pixels;
        text.alignment = TextAlignment::kLeft;
        items.push_back(text);
    }
    return items;
}

}  // namespace lakerace
