// A multi-line label wraps its plain text whatever "multiline" says, and
// breaks a word wider than its box; its markup wraps the same way.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/controls/label_multi_ui.h"
#include "platform/dui/render_engine.h"
#include "tests/app/controls/picture_files.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/program_folder.h"

namespace {

// The tests here write a small skin into the test's own root folder, open it in a real window,
// capture the painted window to a PNG and judge the wrapping by the rows of pixels found in it.
// The skin has to be on disk and the resource path set before the window opens. Two helpers read
// the picture back: one measures the height of everything drawn, the other lists the rows where
// one colour channel dominates. Both skins have a white background, because the helpers take white
// as empty.
class LabelMultiTest : public orva::test::ProgramFolderTest {};

// The rows between the first and the last that hold any ink.
int InkedHeight(const std::filesystem::path& png, int width, int height) {
  // A picture that gives no bitmap counts as height 0, which fails the checks of wrapped and
  // unwrapped labels alike.
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(png.wstring().c_str()));
  if (!bitmap) return 0;
  int top = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Gdiplus::Color color;
      bitmap->GetPixel(x, y, &color);
      // The value includes alpha, so only opaque white is background and a faint anti-aliased edge
      // already counts as ink.
      if (color.GetValue() != 0xFFFFFFFFu) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  // Both ends are included and gaps between lines count: ink from row 5 to row 30 gives 26.
  return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(LabelMultiTest, TextWrapsWhateverTheValueAndALongWordIsBroken) {
  std::filesystem::create_directories(Root() / "Skins");
  DuiLib::CPaintManagerUI::SetResourcePath((Root().wstring() + L"/").c_str());
  struct Case {
    const char* label;
    // Having the attribute at all is what turns wrapping on, so "false" expects it too; only the
    // label without it stays on one line.
    bool wraps;
  } cases[] = {
      {"<LabelMulti name=\"l\" multiline=\"false\" text=\"Open the lesson\"/>", true},
      {"<LabelMulti name=\"l\" multiline=\"true\" text=\"WWWWWWWWWWWWWWWWWW\"/>", true},
      {"<LabelMulti name=\"l\" text=\"Open the lesson\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The temporary stream closes at the end of the statement, so the skin is complete on disk
    // before the window reads it.
    std::ofstream(Root() / "Skins" / "label.xml")
        << "<Window size=\"50,80\"><VerticalLayout bkcolor=\"#FFFFFFFF\">" << c.label << "</VerticalLayout></Window>";
    orva::test::CProgramWindow window(L"label.xml");
    ASSERT_NE(window.Open(50, 80), nullptr);
    auto* label = static_cast<CLabelMultiUI*>(window.Find(L"l"));
    ASSERT_NE(label, nullptr);
    // Word breaking alone splits only at spaces. The run of W's has none, so the edit-control flag
    // is needed to break inside it.
    const UINT style = label->GetTextStyle();
    EXPECT_EQ((style & DuiLib::DT_WORDBREAK) != 0, c.wraps);
    EXPECT_EQ((style & DuiLib::DT_EDITCONTROL) != 0, c.wraps);
    std::filesystem::path png = Root() / "label.png";
    ASSERT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
    const int ink = InkedHeight(png, 50, 80);
    if (c.wraps) {
      EXPECT_GT(ink, 20);  // more than one line
    } else {
      EXPECT_GT(ink, 0);
      EXPECT_LE(ink, 20);
    }
    DestroyWindow(window);
  }
}

// The rows, from the top, where some pixel is near the colour (anti-aliased text keeps its hue in its core).
std::vector<int> RowsOf(const std::filesystem::path& png, int width, int height, int channel) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(png.wstring().c_str()));
  std::vector<int> rows;
  if (!bitmap) return rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Gdiplus::Color color;
      bitmap->GetPixel(x, y, &color);
      const int rgb[3] = {color.GetR(), color.GetG(), color.GetB()};
      const int others = rgb[(channel + 1) % 3] + rgb[(channel + 2) % 3];
      // White fails because its other two channels add up to 510; pure red passes with 255 and 0.
      if (rgb[channel] > 150 && others < 140) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

TEST_F(LabelMultiTest, MarkupWrapsOverLinesInItsColoursWithoutShowingItsTags) {
  std::filesystem::create_directories(Root() / "Skins");
  DuiLib::CPaintManagerUI::SetResourcePath((Root().wstring() + L"/").c_str());
  // Text outside the markup would be green: the tags must not show as text.
  std::ofstream(Root() / "Skins" / "label.xml")
      << "<Window size=\"70,120\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
         "<LabelMulti name=\"l\" multiline=\"true\" showhtml=\"true\" textcolor=\"#FF00FF00\" "
         "text=\"{c #FF0000}red red red red red red{/c} {c #0000FF}blue blue{/c}\"/></VerticalLayout></Window>";
  orva::test::CProgramWindow window(L"label.xml");
  ASSERT_NE(window.Open(70, 120), nullptr);
  std::filesystem::path png = Root() / "label.png";
  ASSERT_TRUE(window.GetPaintManager().CaptureToPng(png.wstring().c_str()));
  const std::vector<int> red = RowsOf(png, 70, 120, 0);
  const std::vector<int> blue = RowsOf(png, 70, 120, 2);
  // An unreadable picture also gives no rows, so these two checks must come before the green one,
  // which expects none.
  ASSERT_FALSE(red.empty());
  ASSERT_FALSE(blue.empty());
  EXPECT_GT(red.back() - red.front(), 12) << "the red words stay on one line";
  EXPECT_GT(blue.front(), red.back()) << "the blue words do not follow the red ones on lines of their own";
  EXPECT_TRUE(RowsOf(png, 70, 120, 1).empty()) << "text outside the colours shows: the tags were drawn";
  DestroyWindow(window);
}

}  // namespace
