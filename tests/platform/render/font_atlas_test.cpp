// Text layout in the baked font: widths, lines and alignment, characters it lacks, and a font
// file that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/content_root.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/render/font_atlas.h"

namespace lakerace {
namespace {

// Loads the default font once for the whole suite and shares it between the tests, which only
// measure and lay out text with it. The checks compare widths, line heights and glyph boxes with
// each other, so few of them depend on the font's exact shapes.
class FontAtlasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Status status = Status::success();
        // Looks for the content directory starting from the test binary, and falls back to
        // "content" under the working directory.
        DirectoryAssetSource content(find_content_root(running_binary()).value_or("content"));
        // The static raw pointer takes over ownership here, and TearDownTestSuite deletes the font
        // after the last test.
        font_ = FontAtlas::load(content, kDefaultFont, status).release();
        ASSERT_TRUE(font_) << status.message();
    }
    static void TearDownTestSuite() { delete font_; }

    // The box around every glyph laid out.
    static PixelRect extent(const std::vector<GlyphQuad>& quads) {
        // Starts inside out so that the first glyph sets all four edges. The caller must pass at
        // least one glyph, or the size comes out negative.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const GlyphQuad& q : quads) {
            x0 = std::min(x0, q.rect.x);
            y0 = std::min(y0, q.rect.y);
            x1 = std::max(x1, q.rect.x + q.rect.width);
            y1 = std::max(y1, q.rect.y + q.rect.height);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    static FontAtlas* font_;
};

FontAtlas* FontAtlasTest::font_ = nullptr;

TEST_F(FontAtlasTest, WidthsScaleWithTheSizeAndTheWidestLineCounts) {
    float small = font_->text_width("Lake Race", 20.0f);
    EXPECT_GT(small, 40.0f);
    EXPECT_NEAR(font_->text_width("Lake Race", 40.0f), 2.0f * small, 0.01f);
    EXPECT_FLOAT_EQ(font_->text_width("Lake\nLake Race", 20.0f), small);
    EXPECT_EQ(font_->text_width("", 20.0f), 0.0f);
    EXPECT_NEAR(font_->line_height(20.0f) * 2.0f, font_->line_height(40.0f), 1e-4f);
}

TEST_F(FontAtlasTest, AlignmentPlacesTheTextInItsRectangle) {
    const PixelRect rect{100.0f, 50.0f, 400.0f, 200.0f};
    struct Case {
        TextAlignment alignment;
        float share_across;  // 0 left, 0.5 centred, 1 right
        float share_down;
    };
    float width = font_->text_width("Go", 30.0f);
    float height = font_->line_height(30.0f);
    for (const Case& c :
         {Case{TextAlignment::kTopLeft, 0.0f, 0.0f}, Case{TextAlignment::kCenter, 0.5f, 0.5f},
          Case{TextAlignment::kBottomRight, 1.0f, 1.0f}, Case{TextAlignment::kLeft, 0.0f, 0.5f}}) {
        PixelRect text = extent(font_->layout("Go", 30.0f, rect, c.alignment));
        // The share splits the free space left beside the text. For the bottom right it is 1, so
        // the text starts at 100 + (400 - width) and ends at the rectangle's right edge, 500.
        float left = rect.x + (rect.width - width) * c.share_across;
        float top = rect.y + (rect.height - height) * c.share_down;
        // Glyph boxes sit inside the advance and the line, give or take their side bearings.
        EXPECT_NEAR(text.x, left, 4.0f) << static_cast<int>(c.alignment);
        EXPECT_GE(text.y, top - 0.5f) << static_cast<int>(c.alignment);
        EXPECT_LE(text.y + text.height, top + height + 0.5f) << static_cast<int>(c.alignment);
    }
}

TEST_F(FontAtlasTest, LinesStackDownwardAndSpacesDrawNothing) {
    const PixelRect rect{0.0f, 0.0f, 500.0f, 100.0f};
    std::vector<GlyphQuad> one = font_->layout("A", 30.0f, rect, TextAlignment::kTopLeft);
    std::vector<GlyphQuad> two = font_->layout("A\nA", 30.0f, rect, TextAlignment::kTopLeft);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[1].rect.y - two[0].rect.y, font_->line_height(30.0f));
    EXPECT_FLOAT_EQ(two[0].rect.x, two[1].rect.x);
    // Three characters give two quads, because the space moves the pen without producing one.
    EXPECT_EQ(font_->layout("A B", 30.0f, rect, TextAlignment::kTopLeft).size(), 2u);
    EXPECT_GT(one[0].uv[2], one[0].uv[0]);
}

// A stem or dash thinner than a pixel must still cover a pixel centre, or it draws nothing and
// small text loses letters ("Acce eration").
TEST_F(FontAtlasTest, EveryGlyphOfSmallTextCoversAPixelCentre) {
    // Pixel centres lie at n + 0.5. The left side finds the first centre at or after start, which
    // must come before the end. A box from 0.2 of size 0.6 covers 0.5, but one from 0.7 of the
    // same size ends at 1.3, short of 1.5.
    auto covers_a_centre = [](float start, float size) {
        return std::ceil(start - 0.5f) + 0.5f < start + size;
    };
    for (float font_pixels : {7.0f, 9.0f, 11.0f, 13.0f}) {
        // The same fraction shifts the rectangle across and down, so thin stems and thin dashes
        // both meet the pixel grid at several offsets.
        for (float x : {0.0f, 0.2f, 0.45f, 0.7f, 0.9f}) {
            for (const GlyphQuad& q : font_->layout("Il-i.,'|", font_pixels, {x, x, 200.0f, 40.0f},
                                                    TextAlignment::kLeft)) {
                EXPECT_TRUE(covers_a_centre(q.rect.x, q.rect.width))
                    << font_pixels << " px at " << q.rect.x << " wide " << q.rect.width;
                EXPECT_TRUE(covers_a_centre(q.rect.y, q.rect.height))
                    << font_pixels << " px at " << q.rect.y << " high " << q.rect.height;
            }
        }
    }
}

TEST_F(FontAtlasTest, CharactersBeyondLatin1AndBrokenBytesShowAsQuestionMarks) {
    // The first is a valid character outside Latin-1, the second a byte that UTF-8 never uses, and
    // the third a lead byte whose continuation is missing. Each takes the width of exactly one
    // question mark.
    EXPECT_FLOAT_EQ(font_->text_width("\u2605", 30.0f), font_->text_width("?", 30.0f));
    EXPECT_FLOAT_EQ(font_->text_width("\xff", 30.0f), font_->text_width("?", 30.0f));
    EXPECT_FLOAT_EQ(font_->text_width("\xc3", 30.0f), font_->text_width("?", 30.0f));
    EXPECT_FLOAT_EQ(font_->text_width("caf\xc3\xa9", 30.0f),
                    font_->text_width("caf", 30.0f) + font_->text_width("\xc3\xa9", 30.0f));
    // The sum above would also hold if the accented letter were replaced by a question mark, so
    // this check shows that it has a glyph of its own.
    EXPECT_NE(font_->text_width("\xc3\xa9", 30.0f), font_->text_width("?", 30.0f));
}

// A failed load returns null and puts the reason in the status, with the source's directory joined
// to the font's name.
TEST(FontAtlasLoadTest, AnUnreadableFontNamesTheFile) {
    Status status = Status::success();
    EXPECT_FALSE(FontAtlas::load(DirectoryAssetSource("/nonexistent"), "font.ttf", status));
    EXPECT_EQ(status.message(), "cannot read the font /nonexistent/font.ttf");
}

}  // namespace
}  // namespace lakerace
