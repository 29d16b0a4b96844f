// A multi-line label wraps its plain text whatever "multiline" says, and
// breaks a word wider than its box.
#include <gtest/gtest.h>

#include <fstream>

#include "app/controls/label_multi_ui.h"
#include "platform/dui/render_engine.h"
#include "tests/app/controls/picture_files.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/program_folder.h"

namespace {

class LabelMultiTest : public orva::test::ProgramFolderTest {};

// The rows between the first and the last that hold any ink.
int InkedHeight(const std::filesystem::path& png, int width, int height) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(png.wstring().c_str()));
  if (!bitmap) return 0;
  int top = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Gdiplus::Color color;
      bitmap->GetPixel(x, y, &color);
      if (color.GetValue() != 0xFFFFFFFFu) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(LabelMultiTest, TextWrapsWhateverTheValueAndALongWordIsBroken) {
  std::filesystem::create_directories(Root() / "Skins");
  DuiLib::CPaintManagerUI::SetResourcePath((Root().wstring() + L"/").c_str());
  struct Case {
    const char* label;
    bool wraps;
  } cases[] = {
      {"<LabelMulti name=\"l\" multiline=\"false\" text=\"Open the lesson\"/>", true},
      {"<LabelMulti name=\"l\" multiline=\"true\" text=\"WWWWWWWWWWWWWWWWWW\"/>", true},
      {"<LabelMulti name=\"l\" text=\"Open the lesson\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ofstream(Root() / "Skins" / "label.xml")
        << "<Window size=\"50,80\"><VerticalLayout bkcolor=\"#FFFFFFFF\">" << c.label << "</VerticalLayout></Window>";
    orva::test::CProgramWindow window(L"label.xml");
    ASSERT_NE(window.Open(50, 80), nullptr);
    auto* label = static_cast<CLabelMultiUI*>(window.Find(L"l"));
    ASSERT_NE(label, nullptr);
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

}  // namespace
