// A window stretches each picture part once per size and draws later
// stretches from that copy: the pixels are those a direct stretch gives (to
// the rounding of its sample positions), the
// controls of a window share the copy, and copies past the budget go, least
// recently drawn first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/png_writer.h"
#include "platform/dui/stretched_parts.h"
#include "platform/gfx/gdiplus.h"
#include "tests/support/program_folder.h"

namespace {

constexpr DWORD kBackground = 0xFF336699;

// 60x40 with detail in both directions and partly transparent rows, so a
// sample taken a little off shows.
void WritePattern(const std::filesystem::path& file) {
  Gdiplus::Bitmap bitmap(60, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      const auto alpha = static_cast<BYTE>(y % 4 == 0 ? 96 : 255);
      bitmap.SetPixel(x, y, Gdiplus::Color(alpha, static_cast<BYTE>(x * 37 % 256), static_cast<BYTE>(y * 53 % 256),
                                           static_cast<BYTE>((x ^ y) * 11 % 256)));
    }
  }
  DuiLib::WritePng(bitmap, file.wstring().c_str());
}

class StretchedPartsTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    WritePattern(Root() / "pattern.png");
    DuiLib::CPaintManagerUI::SetResourcePath(Root().wstring().c_str());
  }
};

struct Stretch {
  const char* name;
  const wchar_t* image;
  RECT source;
  int width, height;
};

const Stretch kStretches[] = {
    {"shrunk", L"pattern.png", {0, 0, 60, 40}, 37, 23},
    {"shrunk again, beside", L"pattern.png", {0, 0, 60, 40}, 37, 23},
    {"grown", L"pattern.png", {0, 0, 60, 40}, 90, 70},
    {"a source part, squeezed", L"file='pattern.png' source='10,10,40,30'", {10, 10, 40, 30}, 45, 17},
    {"its own size", L"pattern.png", {0, 0, 60, 40}, 60, 40},
};

TEST_F(StretchedPartsTest, ControlsDrawTheSamePixelsAsADirectStretchFromOneCopyPerSize) {
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(300, 80);
  auto* row = new DuiLib::CHorizontalLayoutUI;
  row->SetBkColor(kBackground);
  std::vector<DuiLib::CControlUI*> controls;
  for (const Stretch& stretch : kStretches) {
    auto* control = new DuiLib::CControlUI;
    control->SetFixedWidth(stretch.width);
    control->SetFixedHeight(stretch.height);
    control->SetBkImage(stretch.image);
    row->Add(control);
    controls.push_back(control);
  }
  manager.AttachDialog(row);
  const std::filesystem::path png = Root() / "drawn.png";
  ASSERT_TRUE(manager.CaptureToPng(png.wstring().c_str()));
  ASSERT_TRUE(manager.CaptureToPng(png.wstring().c_str()));  // a repaint stretches nothing anew
  // Shrunk twice at one size, grown, squeezed: three copies; a picture at its own size needs none.
  EXPECT_EQ(manager.GetStretchedParts().Made(), 3u);

  std::unique_ptr<Gdiplus::Image> picture(Gdiplus::Image::FromFile((Root() / "pattern.png").wstring().c_str()));
  ASSERT_TRUE(picture);
  Gdiplus::Bitmap direct(300, 80);
  Gdiplus::Graphics graphics(&direct);
  Gdiplus::SolidBrush background{Gdiplus::Color(kBackground)};
  graphics.FillRectangle(&background, 0, 0, 300, 80);
  std::unique_ptr<Gdiplus::Bitmap> drawn(Gdiplus::Bitmap::FromFile(png.wstring().c_str()));
  ASSERT_TRUE(drawn);
  for (size_t i = 0; i < controls.size(); ++i) {
    const Stretch& stretch = kStretches[i];
    SCOPED_TRACE(stretch.name);
    const RECT& at = controls[i]->GetPos();
    ASSERT_EQ(at.right - at.left, stretch.width);
    const Gdiplus::Rect box(at.left, at.top, stretch.width, stretch.height);
    graphics.SetClip(box);
    graphics.DrawImage(picture.get(), box, stretch.source.left, stretch.source.top,
                       stretch.source.right - stretch.source.left, stretch.source.bottom - stretch.source.top,
                       Gdiplus::UnitPixel);
    graphics.ResetClip();
    int largest = 0;
    for (int y = at.top; y < at.bottom; ++y) {
      for (int x = at.left; x < at.right; ++x) {
        Gdiplus::Color want;
        Gdiplus::Color got;
        direct.GetPixel(x, y, &want);
        drawn->GetPixel(x, y, &got);
        auto off = [](BYTE a, BYTE b) { return std::abs(int{a} - int{b}); };
        largest = std::max({largest, off(want.GetR(), got.GetR()), off(want.GetG(), got.GetG()),
                            off(want.GetB(), got.GetB())});
      }
    }
    // A direct stretch rounds its sample positions a little differently at
    // each place in the window; the copy is the same stretch at the origin.
    EXPECT_LE(largest, 2);
  }
}

TEST_F(StretchedPartsTest, CopiesPastTheBudgetGoLeastRecentlyDrawnFirst) {
  std::unique_ptr<Gdiplus::Image> picture(Gdiplus::Image::FromFile((Root() / "pattern.png").wstring().c_str()));
  ASSERT_TRUE(picture);
  const RECT whole{0, 0, 60, 40};
  // Room for two of these small copies (about 400 bytes each), not three.
  DuiLib::CStretchedParts parts(900);
  struct Step {
    const char* name;
    SIZE size;
    bool kept;
    size_t made;
  } steps[] = {
      {"first size", {10, 10}, true, 1},
      {"second size", {10, 11}, true, 2},
      {"first again: kept, now the latest", {10, 10}, true, 2},
      {"third size drops the second", {11, 10}, true, 3},
      {"first still kept", {10, 10}, true, 3},
      {"second is made again", {10, 11}, true, 4},
      {"larger than the whole budget: drawn directly", {20, 20}, false, 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(parts.Get(picture.get(), whole, step.size) != nullptr, step.kept);
    EXPECT_EQ(parts.Made(), step.made);
    EXPECT_LE(parts.HeldBytes(), 900u);
  }
}

}  // namespace
