// A label's effect text drawn for real off-screen and read back pixel by
// pixel: the gradient's two ends, the stroke around the glyph and the shadow
// beside it. The glyph is a full block, so its edges are straight lines; a
// capture is opaque and what nothing painted reads as black.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/gfx/gdiplus.h"
#include "tests/support/program_folder.h"

namespace {

// Draws one glyph for each case into a PNG, then walks in from the picture's edges to see which
// colour comes first and where. Draw builds the label and returns a CCapture, which reads pixels
// and walks lines; InkOf sorts each pixel into a few clear colours. The glyph's edges are found by
// walking and not written down, so tests compare places within a capture or between two of them,
// and the font's exact measures do not matter.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
// The glyph is centred, so row 60 and column 80 both cut through it.
constexpr int kMiddleRow = kHeight / 2;

// Edges are smoothed, so a pixel counts only when it is bright, and as a
// colour only when that channel clearly leads.
enum class EInk { kNone, kWhite, kRed, kGreen, kBlue, kMixed };

// The order of the tests matters: darkness first, then white, then a leading channel. Pure red
// (255, 0, 0) is kRed; a half-covered red edge (128, 0, 0) is kNone, as its brightest channel is
// not above 150; a grey (180, 180, 180) is bright but neither white nor led by a channel, so it is
// kMixed.
EInk InkOf(const Gdiplus::Color& c) {
  const int r = c.GetR(), g = c.GetG(), b = c.GetB();
  if (std::max({r, g, b}) <= 150) return EInk::kNone;
  if (r > 200 && g > 200 && b > 200) return EInk::kWhite;
  if (r > g + 80 && r > b + 80) return EInk::kRed;
  if (g > r + 80 && g > b + 80) return EInk::kGreen;
  if (b > r + 80 && b > g + 80) return EInk::kBlue;
  return EInk::kMixed;
}

class CCapture {
 public:
  explicit CCapture(const std::filesystem::path& png) : m_bitmap(Gdiplus::Bitmap::FromFile(png.wstring().c_str())) {}
  EInk At(int x, int y) const {
    Gdiplus::Color c;
    m_bitmap->GetPixel(x, y, &c);
    return InkOf(c);
  }
  Gdiplus::Color ColorAt(int x, int y) const {
    Gdiplus::Color c;
    m_bitmap->GetPixel(x, y, &c);
    return c;
  }
  // The first pixel of a clear ink met walking from (x, y) by (dx, dy); its position and ink.
  std::pair<POINT, EInk> FirstInk(int x, int y, int dx, int dy) const {
    for (; x >= 0 && x < kWidth && y >= 0 && y < kHeight; x += dx, y += dy) {
      const EInk ink = At(x, y);
      if (ink != EInk::kNone && ink != EInk::kMixed) return {POINT{x, y}, ink};
    }
    // A blank picture gives -1 for both ends, so a check such as top + 10 < bottom becomes 9 < -1
    // and fails, as it should.
    return {POINT{-1, -1}, EInk::kNone};
  }

 private:
  std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
};

class EffectTextTest : public orva::test::ProgramFolderTest {
 protected:
  // A white full block in a 60-pixel font, centred, with the effect the attributes give.
  CCapture Draw(const char* name, const std::vector<std::pair<const wchar_t*, const wchar_t*>>& attributes) {
    DuiLib::CPaintManagerUI manager;
    manager.SetInitSize(kWidth, kHeight);
    manager.AddFont(1, L"DejaVu Sans", 60, false, false, false, false);
    auto* label = new DuiLib::CLabelUI;
    label->SetFont(1);
    label->SetText(L"\u2588");
    label->SetTextColor(0xFFFFFFFF);
    label->SetAttribute(L"align", L"center");
    label->SetAttribute(L"enabledeffect", L"true");
    // Applied last, so a case's own values replace the defaults above: a textcolor takes the place
    // of white, and enabledeffect can be turned off again.
    for (const auto& [key, value] : attributes) label->SetAttribute(key, value);
    manager.AttachDialog(label);
    // Each drawing has a file of its own, because a test may hold several captures at once and a
    // Gdiplus bitmap can go on using its file.
    const std::filesystem::path png = Root() / (std::string(name) + ".png");
    EXPECT_TRUE(manager.CaptureToPng(png.wstring().c_str()));
    return CCapture(png);
  }
};

TEST_F(EffectTextTest, TheGradientRunsFromTheTextColourToTheSecondAlongItsAngle) {
  const CCapture vertical =
      Draw("gradient-vertical", {{L"textcolor", L"#FFFF0000"}, {L"textcolor1", L"#FF0000FF"}, {L"gradientangle", L"90"}});
  const auto top = vertical.FirstInk(kWidth / 2, 0, 0, 1);
  const auto bottom = vertical.FirstInk(kWidth / 2, kHeight - 1, 0, -1);
  ASSERT_LT(top.first.y + 10, bottom.first.y) << "the block was drawn";
  // Two pixels inside the edge, clear of its smoothing and still close to the gradient's end. At
  // 90 degrees it runs downwards, from textcolor at the top to textcolor1 at the bottom.
  EXPECT_EQ(vertical.At(kWidth / 2, top.first.y + 2), EInk::kRed);
  EXPECT_EQ(vertical.At(kWidth / 2, bottom.first.y - 2), EInk::kBlue);

  const CCapture faded = Draw("gradient-faded", {{L"textcolor", L"#FFFF0000"},
                                                {L"textcolor1", L"#FF0000FF"},
                                                {L"gradientangle", L"90"},
                                                {L"transtext1", L"0"}});
  EXPECT_EQ(faded.At(kWidth / 2, top.first.y + 2), EInk::kRed);
  // Reads at the places found in the first capture, because the faded block has no visible lower
  // edge to walk to.
  EXPECT_EQ(faded.At(kWidth / 2, bottom.first.y - 2), EInk::kNone) << "the second end's transparency clears it";

  // At 0 degrees the gradient runs from left to right. Its length of 400 is more than the
  // picture's 160, so at most 160 / 400 = 40% of the change can fall inside it. The two ends are
  // therefore compared channel by channel and not as inks.
  const CCapture across =
      Draw("gradient-across", {{L"textcolor", L"#FFFF0000"}, {L"textcolor1", L"#FF0000FF"}, {L"gradientangle", L"0"},
                               {L"gradientlength", L"400"}});
  const auto left = across.FirstInk(0, kMiddleRow, 1, 0);
  const auto right = across.FirstInk(kWidth - 1, kMiddleRow, -1, 0);
  ASSERT_LT(left.first.x + 10, right.first.x);
  const Gdiplus::Color leftColor = across.ColorAt(left.first.x + 2, kMiddleRow);
  const Gdiplus::Color rightColor = across.ColorAt(right.first.x - 2, kMiddleRow);
  EXPECT_GT(leftColor.GetR(), rightColor.GetR()) << "a long gradient shifts a little across the glyph";
  EXPECT_LT(leftColor.GetB(), rightColor.GetB());
  EXPECT_GT(leftColor.GetR(), 200) << "but has hardly begun";
}

TEST_F(EffectTextTest, TheStrokeRingsTheGlyphOnlyWhenOnAndColoured) {
  // The last case has the stroke on but a colour with an alpha of 0, which must count as no
  // stroke, just like the case that turns it off.
  struct Case {
    const char* name;
    const wchar_t* enabled;
    const wchar_t* color;
    EInk edge;
  } cases[] = {
      {"stroke", L"true", L"#FF00FF00", EInk::kGreen},
      {"stroke-off", L"false", L"#FF00FF00", EInk::kWhite},
      {"stroke-uncoloured", L"true", L"#00000000", EInk::kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CCapture drawn = Draw(c.name, {{L"enabledstroke", c.enabled}, {L"strokecolor", c.color}});
    const auto left = drawn.FirstInk(0, kMiddleRow, 1, 0);
    const auto right = drawn.FirstInk(kWidth - 1, kMiddleRow, -1, 0);
    const auto top = drawn.FirstInk(kWidth / 2, 0, 0, 1);
    // The first ink met from outside is the outermost layer: the stroke if there is one, otherwise
    // the white block itself.
    EXPECT_EQ(left.second, c.edge);
    EXPECT_EQ(right.second, c.edge);
    EXPECT_EQ(top.second, c.edge);
    EXPECT_EQ(drawn.At(kWidth / 2, kMiddleRow), EInk::kWhite) << "the text lies over its stroke";
  }
}

TEST_F(EffectTextTest, TheShadowLiesAtItsOffsetBehindTheText) {
  // The shadow has a colour here but is not switched on; this capture also gives the bare block's
  // edges to measure from.
  const CCapture plain = Draw("shadow-off", {{L"textshadowcolora", L"#FF00FF00"}});
  const CCapture shadowed = Draw("shadow", {{L"enabledshadow", L"true"},
                                            {L"textshadowcolora", L"#FF00FF00"},
                                            {L"shadowoffset", L"8,6"}});
  const auto plainRight = plain.FirstInk(kWidth - 1, kMiddleRow, -1, 0);
  const auto plainBottom = plain.FirstInk(kWidth / 2, kHeight - 1, 0, -1);
  EXPECT_EQ(plainRight.second, EInk::kWhite) << "no shadow unless it is on";
  const auto right = shadowed.FirstInk(kWidth - 1, kMiddleRow, -1, 0);
  const auto bottom = shadowed.FirstInk(kWidth / 2, kHeight - 1, 0, -1);
  EXPECT_EQ(right.second, EInk::kGreen);
  EXPECT_EQ(bottom.second, EInk::kGreen);
  // The shadow is the same block moved by (8, 6), so it sticks out that far: with the block's
  // right edge at 100, the outermost green would be at 108. The tolerance of 1 allows for smoothed
  // edges.
  EXPECT_NEAR(right.first.x - plainRight.first.x, 8, 1);
  EXPECT_NEAR(bottom.first.y - plainBottom.first.y, 6, 1);
  EXPECT_EQ(shadowed.At(kWidth / 2, kMiddleRow), EInk::kWhite) << "the text lies over its shadow";
  // Four pixels right of the block is the middle of the 8-pixel strip that shows, and 20 above its
  // bottom is well beside the block, so this is shadow and not an edge.
  EXPECT_EQ(shadowed.At(plainRight.first.x + 4, plainBottom.first.y - 20), EInk::kGreen);
  // Above and left of the text the shadow does not reach.
  EXPECT_EQ(shadowed.FirstInk(0, kMiddleRow, 1, 0).second, EInk::kWhite);
}

TEST_F(EffectTextTest, WithTheEffectOffTheTextIsPlain) {
  // Overrides the enabledeffect that Draw turns on, while the gradient and stroke keep values that
  // would show if they were still obeyed.
  const CCapture drawn = Draw("effect-off", {{L"enabledeffect", L"false"},
                                             {L"textcolor1", L"#FF0000FF"},
                                             {L"gradientangle", L"90"},
                                             {L"enabledstroke", L"true"},
                                             {L"strokecolor", L"#FF00FF00"}});
  const auto top = drawn.FirstInk(kWidth / 2, 0, 0, 1);
  const auto bottom = drawn.FirstInk(kWidth / 2, kHeight - 1, 0, -1);
  EXPECT_EQ(top.second, EInk::kWhite);
  // Close to the bottom, where the second colour would have made the block blue; a stroke would
  // have made the first ink from the top green.
  EXPECT_EQ(drawn.At(kWidth / 2, bottom.first.y - 2), EInk::kWhite);
}

}  // namespace
