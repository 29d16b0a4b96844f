/*
 * Builds template tiles with BuildTemplateItem, puts them into the list of a real window and
 * checks both the fields they carry and the pixels they draw. The fixture points the UI library at
 * the run folder's resources and opens that window before each test. PixelAt repaints the window
 * and reads one pixel from a capture, so a drawing check sees what the window shows at that
 * moment. Both tests start from the entry that Grid() returns.
 */
#include "classroom/blackboard/template_item_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_update.h"
#include "tests/support/program_folder.h"

namespace {

// A window with an empty list the tiles go into, as the board's template list.
class CListWindow : public DuiLib::WindowImplBase {
 public:
  // The name must match the one in GetSkinFile's markup. The cast is unchecked and holds because
  // that element is a layout, which is a container.
  DuiLib::CContainerUI* List() {
    return static_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"template_list"));
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaTemplateListWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  // Returns the markup itself instead of a file name; DuiLib takes a string that starts with "<"
  // as XML.
  DuiLib::CDuiString GetSkinFile() override {
    return L"<Window size=\"200,100\"><HorizontalLayout name=\"template_list\" bkcolor=\"#FF000000\"/></Window>";
  }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    return std::wstring_view(name) == CTemplateItemUI::kClassName ? new CTemplateItemUI : nullptr;
  }
};

class TemplateItemTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const char* run = std::getenv("ORVA_RUN_DIR");
    // A fatal failure here skips the test body and keeps strlen on the next line from getting a
    // null pointer.
    ASSERT_NE(run, nullptr);
    DuiLib::CPaintManagerUI::SetResourcePath((std::wstring(run, run + std::strlen(run)) + L"/").c_str());
    ASSERT_NE(m_window.Create(nullptr, L"templates", WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 100), nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_window.GetHWND());
    ProgramFolderTest::TearDown();
  }
  // The window as it shows after every pending paint.
  DWORD PixelAt(int x, int y) {
    // Marks the whole window dirty and paints it at once; the loop then drains the queue, so that
    // posted work is done before the capture.
    InvalidateRect(m_window.GetHWND(), nullptr, FALSE);
    UpdateWindow(m_window.GetHWND());
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    const orva::win::SFrame frame = orva::win::CaptureWindow(m_window.GetHWND());
    // Pixels lie row by row: in a frame 200 wide, (44, 8) is index 8 * 200 + 44 = 1644. An index
    // outside the frame throws.
    return frame.pixels.at(size_t(y) * size_t(frame.size.cx) + size_t(x));
  }

  CListWindow m_window;
};

STemplateEntry Grid() {
  STemplateEntry entry;
  entry.name = L"方格";
  entry.icon = L"grid";
  entry.res = L"ScreenTool\\blackboard\\grid_tile.png";
  entry.rows = -1;
  entry.columns = -1;
  entry.marginLeft = 20;
  entry.marginTop = 21;
  entry.marginRight = 22;
  entry.marginBottom = 23;
  entry.gapX = 4;
  entry.gapY = 5;
  return entry;
}

TEST_F(TemplateItemTest, TileCarriesTheTemplateAndDrawsItsIcon) {
  DuiLib::CDialogBuilder builder;
  CTemplateItemUI* item = BuildTemplateItem(builder, nullptr, &m_window.GetPaintManager(), Grid());
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(m_window.List()->Add(item));
  EXPECT_EQ(item->res, L"ScreenTool\\blackboard\\grid_tile.png");
  EXPECT_EQ(item->row, -1);
  EXPECT_EQ(item->col, -1);
  // One sum covers the four margins: 20 + 21 + 22 + 23 = 86.
  EXPECT_EQ(item->paddingLeft + item->paddingTop + item->paddingRight + item->paddingBottom, 86);
  EXPECT_EQ(item->childPaddingX, 4);
  EXPECT_EQ(item->childPaddingY, 5);
  EXPECT_EQ(item->TitleLabel()->GetText().Str(), std::wstring(L"方格"));
  EXPECT_EQ(item->TitleLabel()->GetToolTip().Str(), std::wstring(L"方格"));
  // The tag holds the tile's address, so code that has just the button can get back to its tile.
  EXPECT_EQ(item->Button()->GetTag(), reinterpret_cast<UINT_PTR>(item));

  // The icon's board green inside, its dim edge plain, the accent edge under the mouse.
  EXPECT_EQ(PixelAt(44, 8) & 0x00FFFFFF, 0x1E4D3Au);
  // Must be read before the mouse event, since the same pixel is compared afterwards.
  const DWORD plainEdge = PixelAt(44, 2);
  DuiLib::TEventUI enter;
  enter.Type = DuiLib::UIEVENT_MOUSEENTER;
  // The event goes to the label, not to the tile, so the mouse over a child must light the edge
  // too.
  enter.pSender = item->TitleLabel();
  item->TitleLabel()->Event(enter);
  const DWORD hotEdge = PixelAt(44, 2);
  EXPECT_NE(hotEdge, plainEdge);
  EXPECT_GT((hotEdge >> 16) & 0xFF, 0xE0u);  // the accent's red
}

TEST_F(TemplateItemTest, SecondTileComesFromTheKeptMarkup) {
  DuiLib::CDialogBuilder builder;
  CTemplateItemUI* first = BuildTemplateItem(builder, nullptr, &m_window.GetPaintManager(), Grid());
  // Differs from the first entry in its name alone, so a title left over from the first tile would
  // show.
  STemplateEntry lines = Grid();
  lines.name = L"横线";
  CTemplateItemUI* second = BuildTemplateItem(builder, nullptr, &m_window.GetPaintManager(), lines);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->TitleLabel()->GetText().Str(), std::wstring(L"横线"));
  m_window.List()->Add(first);
  m_window.List()->Add(second);
}

}  // namespace
