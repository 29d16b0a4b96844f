// Image descriptions drawn for real: nine-grid corners keep their size,
// a source part and a dest box pick what goes where. A capture is opaque,
// so what nothing painted reads as black.
#include <gtest/gtest.h>

#include "platform/dui/dialog_builder.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

class ImageDrawingTest : public orva::test::ProgramFolderTest {};

// A background image description and the one pixel, at x and y in the 40x40 control, that tells
// whether it was followed.
struct DrawCase {
  const char* name;
  const wchar_t* image;
  int x, y;
  DWORD argb;
};

// Stretched from 6 to 40 pixels, each source pixel covers about 6.7, so 4,4 still shows the red
// corner pixel. With 2 pixel corners kept, 10,10 is already in the blue middle, while 39,39 lies
// in the last two pixels and stays red.
const DrawCase kDraws[] = {
    {"stretched corner grows", L"corners.png", 4, 4, 0xFFFF0000},
    {"nine-grid corner keeps its size", L"file='corners.png' corner='2,2,2,2'", 10, 10, 0xFF0000FF},
    {"nine-grid corner is still drawn", L"file='corners.png' corner='2,2,2,2'", 39, 39, 0xFFFF0000},
    {"source part", L"file='corners.png' source='2,2,4,4'", 1, 1, 0xFF0000FF},
    {"dest box leaves the rest empty", L"file='corners.png' dest='0,0,10,10'", 20, 20, 0xFF000000},
    {"missing picture draws nothing", L"absent.png", 20, 20, 0xFF000000},
};

TEST_F(ImageDrawingTest, DescriptionsPlaceThePicture) {
  orva::test::WriteCornerPicture(Root() / "corners.png");
  DuiLib::CPaintManagerUI::SetResourcePath(Root().wstring().c_str());
  SIZE size = DuiLib::CRenderEngine::GetImageSize((Root() / "corners.png").wstring().c_str());
  EXPECT_EQ(size.cx, 6);
  EXPECT_EQ(size.cy, 6);
  for (const DrawCase& draw : kDraws) {
    SCOPED_TRACE(draw.name);
    // A new manager for each description, so nothing drawn for an earlier case can show through.
    DuiLib::CPaintManagerUI manager;
    manager.SetInitSize(40, 40);
    auto* control = new DuiLib::CControlUI;
    control->SetBkImage(draw.image);
    manager.AttachDialog(control);
    std::filesystem::path png = Root() / "drawn.png";
    // It has to be an ASSERT: the file name is shared, and after a failed capture the pixel could
    // come from the previous case.
    ASSERT_TRUE(manager.CaptureToPng(png.wstring().c_str()));
    EXPECT_EQ(orva::test::PixelOf(png, draw.x, draw.y), draw.argb);
  }
}

}  // namespace
