/*
 * Checks text measuring and drawing through both the Gdiplus classes and the GDI calls, on
 * in-memory bitmaps. Measurements are mostly compared with each other or with the layout box, and
 * drawing is judged by counting or locating inked pixels, so the tests don't depend on exact glyph
 * shapes. The fonts named here must be installed for the checks to hold. A last test saves one
 * picture of the sample scripts for a person to look at.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/gdiplus.h"
#include "platform/gfx/image_encoders.h"
#include "tests/platform/gfx/pixels.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using namespace Gdiplus;

constexpr ARGB kWhite = 0xFFFFFFFF;

struct Script {
  const char* name;
  const WCHAR* family;
  const WCHAR* text;

  // GoogleTest finds this by argument lookup and prints the name in its messages instead of the
  // raw bytes of the struct.
  friend void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }
};

const Script kScripts[] = {
    {"Latin", L"DejaVu Sans", L"Classroom"},
    {"Chinese", L"Noto Sans CJK SC", L"课堂演示"},
    {"Japanese", L"Noto Sans CJK JP", L"こんにちは"},
    {"Tibetan", L"Tibetan Machine Uni", L"བཀྲ་ཤིས་བདེ་ལེགས།"},
};

class ScriptTest : public ::testing::TestWithParam<Script> {};

TEST_P(ScriptTest, RendersInkAndMeasuresWide) {
  const Script& script = GetParam();
  FontFamily family(script.family);
  ASSERT_EQ(family.GetLastStatus(), Ok) << "font not installed";
  Font font(&family, 24, FontStyleRegular, UnitPixel);
  Bitmap canvas(300, 60);
  Graphics graphics(&canvas);
  graphics.Clear(Color(kWhite));
  SolidBrush black(Color(0xFF000000));

  RectF box;
  // A length of -1 means the text runs to its terminating zero.
  ASSERT_EQ(graphics.MeasureString(script.text, -1, &font, PointF(0, 0), &box), Ok);
  EXPECT_GT(box.Width, 20);
  EXPECT_GT(box.Height, 10);

  ASSERT_EQ(graphics.DrawString(script.text, -1, &font, PointF(5, 5), &black), Ok);
  // InkIn counts pixels more than 40 away from white in some channel, so faint smoothing at glyph
  // edges is not taken for ink.
  EXPECT_GT(InkIn(canvas, Rect(0, 0, 300, 60), kWhite), 50);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

class TextLayoutTest : public ::testing::Test {
 protected:
  // Members are built in the order declared, and m_graphics draws on m_canvas, so the canvas has
  // to stay first.
  Bitmap m_canvas{200, 100};
  Graphics m_graphics{&m_canvas};
  Font m_font{L"DejaVu Sans", 14, FontStyleRegular, UnitPixel};

  RectF Measure(const WCHAR* text, const RectF& box, const StringFormat* format = nullptr, INT* fitted = nullptr,
                INT* lines = nullptr) {
    RectF out;
    EXPECT_EQ(m_graphics.MeasureString(text, -1, &m_font, box, format, &out, fitted, lines), Ok);
    return out;
  }
};

TEST_F(TextLayoutTest, WidthGrowsWithLengthAndBoldIsWider) {
  // An empty RectF sets no limits, so the text is measured on one unwrapped line.
  RectF shortText = Measure(L"Lesson", RectF());
  RectF longText = Measure(L"Lesson plans", RectF());
  EXPECT_GT(longText.Width, shortText.Width);
  EXPECT_FLOAT_EQ(longText.Height, shortText.Height);

  Font bold(L"DejaVu Sans", 14, FontStyleBold, UnitPixel);
  RectF bolder;
  m_graphics.MeasureString(L"Lesson", -1, &bold, PointF(0, 0), &bolder);
  EXPECT_GT(bolder.Width, shortText.Width);
}

TEST_F(TextLayoutTest, SizeInPointsIsLargerThanTheSameNumberOfPixels) {
  Font points(L"DejaVu Sans", 14, FontStyleRegular, UnitPoint);
  RectF inPoints;
  m_graphics.MeasureString(L"Lesson", -1, &points, PointF(0, 0), &inPoints);
  // A point is 1/72 inch and the canvas has 96 pixels to the inch, so 14 points come to about 18.7
  // pixels, 4/3 of the 14-pixel font.
  EXPECT_NEAR(inPoints.Width / Measure(L"Lesson", RectF()).Width, 96.0 / 72.0, 0.05);
}

TEST_F(TextLayoutTest, WrapsToTheBoxUnlessNoWrapIsAsked) {
  const WCHAR* text = L"one two three four five six seven";
  INT lines = 0;
  // A width of 60 forces wrapping, while a height of 0 leaves the number of lines unlimited.
  RectF wrapped = Measure(text, RectF(0, 0, 60, 0), nullptr, nullptr, &lines);
  EXPECT_GT(lines, 2);
  EXPECT_LE(wrapped.Width, 60);

  StringFormat noWrap(StringFormatFlagsNoWrap);
  Measure(text, RectF(0, 0, 60, 0), &noWrap, nullptr, &lines);
  EXPECT_EQ(lines, 1);
}

TEST_F(TextLayoutTest, LineLimitCountsOnlyWholeLines) {
  StringFormat limited(StringFormatFlagsLineLimit);
  INT fitted = 0;
  INT lines = 0;
  const WCHAR* text = L"one two three four five six seven";
  RectF box = Measure(text, RectF(0, 0, 60, 40), &limited, &fitted, &lines);
  EXPECT_LE(box.Height, 40);
  EXPECT_GE(lines, 1);
  // The box is too low for the whole wrapped text, so the count of characters that fitted must
  // stop short of its length.
  EXPECT_LT(fitted, static_cast<INT>(std::wcslen(text)));
}

TEST_F(TextLayoutTest, EllipsisKeepsTheTextInsideTheBox) {
  StringFormat format(StringFormatFlagsNoWrap);
  format.SetTrimming(StringTrimmingEllipsisCharacter);
  RectF box = Measure(L"A very long resource title that cannot fit", RectF(0, 0, 80, 20), &format);
  EXPECT_LE(box.Width, 80);
  // The lower bound rules out passing by trimming the title away almost entirely.
  EXPECT_GT(box.Width, 40);
}

TEST_F(TextLayoutTest, CentredFormatPutsTheTextInTheMiddle) {
  StringFormat centred;
  centred.SetAlignment(StringAlignmentCenter);
  centred.SetLineAlignment(StringAlignmentCenter);
  RectF box = Measure(L"Hi", RectF(0, 0, 200, 100), &centred);
  // The measured box is the text's own place inside the layout box, so its middle must be that of
  // the 200 by 100 area.
  EXPECT_NEAR(box.X + box.Width / 2, 100, 1);
  EXPECT_NEAR(box.Y + box.Height / 2, 50, 1);

  m_graphics.Clear(Color(kWhite));
  SolidBrush black(Color(0xFF000000));
  m_graphics.DrawString(L"Hi", -1, &m_font, RectF(0, 0, 200, 100), &centred, &black);
  // The drawing has to agree with the measurement: nothing in the left 80 columns, ink around
  // (100, 50).
  EXPECT_EQ(InkIn(m_canvas, Rect(0, 0, 80, 100), kWhite), 0);
  EXPECT_GT(InkIn(m_canvas, Rect(90, 40, 20, 20), kWhite), 10);
}

TEST_F(TextLayoutTest, MissingFamilyIsReported) {
  FontFamily missing(L"No Such Family Anywhere");
  EXPECT_EQ(missing.GetLastStatus(), FontFamilyNotFound);
  Font font(&missing, 12);
  EXPECT_EQ(font.GetLastStatus(), FontFamilyNotFound);
  RectF box;
  // The failure is passed along: the missing family spoils the font, and measuring with that font
  // is refused as a bad parameter.
  EXPECT_EQ(m_graphics.MeasureString(L"x", -1, &font, PointF(0, 0), &box), InvalidParameter);
  // Case does not matter, as with the Windows font names.
  EXPECT_EQ(FontFamily(L"dejavu sans").GetLastStatus(), Ok);
}

class DrawTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateCompatibleBitmap(m_dc, 200, 100);
    // The context's first bitmap is kept, so that TearDown can select it again and free the test's
    // own.
    m_old = SelectObject(m_dc, m_bitmap);
    m_font = CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    SelectObject(m_dc, m_font);
    RECT all{0, 0, 200, 100};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(m_dc, &all, white);
    DeleteObject(white);
    // With a transparent background the text leaves the white around its glyphs untouched, which
    // the ink scans rely on.
    SetBkMode(m_dc, TRANSPARENT);
  }
  void TearDown() override {
    SelectObject(m_dc, m_old);
    // The font and bitmap must be out of the context before they are deleted. The EXPECT_TRUE
    // checks on DeleteObject would catch one that is still in use.
    SelectObject(m_dc, GetStockObject(DEFAULT_GUI_FONT));
    DeleteDC(m_dc);
    EXPECT_TRUE(DeleteObject(m_bitmap));
    EXPECT_TRUE(DeleteObject(m_font));
  }

  RECT Calc(const WCHAR* text, RECT rect, UINT format) {
    // DT_CALCRECT only resizes the rectangle and draws nothing. `rect` is the caller's copy, so
    // the literals passed in are fine.
    DrawTextW(m_dc, text, -1, &rect, format | DT_CALCRECT);
    return rect;
  }

  // Rows of the bitmap that carry dark text pixels.
  std::pair<int, int> InkRows() {
    // Stays -1 when no row has ink, which callers assert against before using the rows.
    int first = -1;
    int last = -1;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        // Reading red alone is enough for black text on white; red text would not be seen.
        if (GetRValue(GetPixel(m_dc, x, y)) < 128) {
          first = first < 0 ? y : first;
          last = y;
          // One dark pixel settles the row, so the scan moves on to the next.
          break;
        }
      }
    }
    return {first, last};
  }

  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  HFONT m_font = nullptr;
};

TEST_F(DrawTextTest, CalcRectGrowsWithTheTextAndWrapsToTheWidth) {
  RECT oneWord = Calc(L"Lesson", {0, 0, 500, 0}, DT_SINGLELINE);
  RECT twoWords = Calc(L"Lesson plans", {0, 0, 500, 0}, DT_SINGLELINE);
  EXPECT_GT(twoWords.right, oneWord.right);
  EXPECT_EQ(twoWords.bottom, oneWord.bottom);

  RECT wrapped = Calc(L"one two three four five six seven eight", {0, 0, 60, 0}, DT_WORDBREAK);
  EXPECT_LE(wrapped.right, 60);
  // Eight words in 60 pixels need at least three lines, each as high as the single-line
  // measurement.
  EXPECT_GE(wrapped.bottom, 3 * oneWord.bottom);
}

TEST_F(DrawTextTest, APositiveHeightIsTheCellAndANegativeOneTheCharacter) {
  RECT character = Calc(L"Lesson", {0, 0, 500, 0}, DT_SINGLELINE);
  // A height of 14 covers the whole cell, ascent and descent together, while the fixture's -14
  // sizes the characters alone. The cell font's glyphs are therefore smaller and its text
  // narrower.
  HFONT cellFont = CreateFontW(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
  SelectObject(m_dc, cellFont);
  RECT cell = Calc(L"Lesson", {0, 0, 500, 0}, DT_SINGLELINE);
  // The fixture's font goes back in before the cell font is deleted, since a selected font must
  // not be.
  SelectObject(m_dc, m_font);
  DeleteObject(cellFont);
  EXPECT_NEAR(cell.bottom, 14, 1);
  EXPECT_LT(cell.right, character.right);
}

TEST_F(DrawTextTest, ExtentAndMetricsAgreeWithTheMeasuredRectangle) {
  RECT line = Calc(L"Lesson", {0, 0, 500, 0}, DT_SINGLELINE);
  SIZE extent;
  // The count of 6 takes just "Lesson" from the longer text, so the extent must match the
  // rectangle measured for that word.
  ASSERT_TRUE(GetTextExtentPoint32W(m_dc, L"Lesson plans", 6, &extent));
  EXPECT_EQ(extent.cx, line.right);
  EXPECT_EQ(extent.cy, line.bottom);
  TEXTMETRICW metrics;
  ASSERT_TRUE(GetTextMetricsW(m_dc, &metrics));
  EXPECT_GT(metrics.tmAscent, metrics.tmDescent);
  EXPECT_GT(metrics.tmDescent, 0);
  EXPECT_NEAR(metrics.tmHeight, line.bottom, 2);
  EXPECT_GT(metrics.tmAveCharWidth, 3);
}

TEST_F(DrawTextTest, PrefixesAreHiddenUnlessNoPrefixIsAsked) {
  RECT plain = Calc(L"Save", {0, 0, 500, 0}, DT_SINGLELINE);
  RECT marked = Calc(L"&Save", {0, 0, 500, 0}, DT_SINGLELINE);
  RECT literal = Calc(L"&Save", {0, 0, 500, 0}, DT_SINGLELINE | DT_NOPREFIX);
  // The & marks the next letter as the shortcut and takes no width; with DT_NOPREFIX it is an
  // ordinary character.
  EXPECT_EQ(marked.right, plain.right);
  EXPECT_GT(literal.right, plain.right);
}

TEST_F(DrawTextTest, EndEllipsisStaysInsideTheRectangle) {
  RECT box{0, 0, 80, 30};
  DrawTextW(m_dc, L"A very long resource title that cannot fit", -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
  int inkRight = 0;
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 30; ++y) {
      if (GetRValue(GetPixel(m_dc, x, y)) < 128) {
        // Columns are visited left to right, so the last one stored is the rightmost with ink.
        inkRight = x;
      }
    }
  }
  EXPECT_GT(inkRight, 50);
  EXPECT_LT(inkRight, 80);
}

TEST_F(DrawTextTest, VerticalCentreMovesASingleLineToTheMiddle) {
  RECT box{0, 0, 200, 100};
  SetTextColor(m_dc, RGB(0, 0, 0));
  int offset = DrawTextW(m_dc, L"Middle", -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  auto [first, last] = InkRows();
  ASSERT_GE(first, 0);
  EXPECT_NEAR((first + last) / 2.0, 50, 6);
  // With DT_VCENTER the result is the distance from the rectangle's top to the bottom of the text,
  // which for a centred line lies below the middle, 50.
  EXPECT_GT(offset, 50);
}

TEST_F(DrawTextTest, TextColourIsUsedAndOpaqueModeFillsTheBackground) {
  RECT box{0, 0, 200, 40};
  SetTextColor(m_dc, RGB(255, 0, 0));
  SetBkMode(m_dc, OPAQUE);
  SetBkColor(m_dc, RGB(0, 0, 255));
  DrawTextW(m_dc, L"Red", -1, &box, DT_SINGLELINE);
  // (1, 1) lies in the text's cell but off the glyph strokes, so it shows the background colour.
  EXPECT_EQ(GetPixel(m_dc, 1, 1), RGB(0, 0, 255));
  bool sawRed = false;
  for (int x = 0; x < 40 && !sawRed; ++x) {
    for (int y = 0; y < 20 && !sawRed; ++y) {
      // Smoothed edges blend red with blue, so the search looks for a pixel fully covered by a
      // stroke.
      sawRed = GetPixel(m_dc, x, y) == RGB(255, 0, 0);
    }
  }
  EXPECT_TRUE(sawRed);
  // Inside the box but beyond the text: opaque mode fills behind the text only, not the whole
  // rectangle.
  EXPECT_EQ(GetPixel(m_dc, 150, 30), RGB(255, 255, 255));
}

TEST_F(DrawTextTest, EditControlDropsTheLineTheBoxCutsOff) {
  RECT box{0, 0, 60, 24};
  SetTextColor(m_dc, RGB(0, 0, 0));
  DrawTextW(m_dc, L"one two three four five six", -1, &box, DT_WORDBREAK | DT_EDITCONTROL);
  auto [first, last] = InkRows();
  ASSERT_GE(first, 0);
  // At 14 pixels a second line would begin inside the 24-pixel box and be cut by it.
  // DT_EDITCONTROL leaves such a line out, so no ink may appear from row 20 down.
  EXPECT_LT(last, 20);
}

class TextPictureTest : public ProgramFolderTest {};

// Writes the picture a person looks at to see that every script really renders.
TEST_F(TextPictureTest, SavesAPictureOfEveryScript) {
  // Each script gets a band of 50 rows; four scripts make the picture 200 high, with text starting
  // at 8, 58, 108 and 158.
  Bitmap canvas(360, 50 * static_cast<INT>(std::size(kScripts)));
  Graphics graphics(&canvas);
  graphics.Clear(Color(kWhite));
  graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
  SolidBrush ink(Color(0xFF202060));
  for (size_t i = 0; i < std::size(kScripts); ++i) {
    Font font(kScripts[i].family, 26, FontStyleRegular, UnitPixel);
    graphics.DrawString(kScripts[i].text, -1, &font, PointF(10, 8 + 50.0f * i), &ink);
  }
  std::filesystem::path out = Root() / "scripts.png";
  CLSID png{};
  UINT count = 0, size = 0;
  GetImageEncodersSize(&count, &size);
  std::vector<ImageCodecInfo> codecs(count);
  GetImageEncoders(count, size, codecs.data());
  for (const auto& codec : codecs) {
    // The PNG encoder is found by its MIME type, as Save wants the encoder's class id.
    if (std::wstring(codec.MimeType) == L"image/png") png = codec.Clsid;
  }
  ASSERT_EQ(canvas.Save(out.wstring().c_str(), &png), Ok);
  // When ORVA_KEEP_PICTURES names a folder, the picture is also copied there, replacing one from
  // an earlier run.
  if (const char* keep = std::getenv("ORVA_KEEP_PICTURES")) {
    std::filesystem::copy_file(out, std::filesystem::path(keep) / "scripts.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

}  // namespace
}  // namespace orva::test
