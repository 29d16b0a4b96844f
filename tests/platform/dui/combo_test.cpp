// A combo in a real window: its drop-down is a window of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dui/combo_drop_wnd.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/list_label_element_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/message_queue.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

// Opens a combo's drop-down with a click, picks a row there and checks the combo, its drop window
// and the notices afterwards; a second fixture draws a combo off-screen and reads the pixels of
// its arrow. The drop-down has a paint manager of its own and is painted before a row's place is
// read from it. Once it closes, the rows answer to the main window's manager again.
class ComboTest : public orva::test::ProgramFolderTest {};

TEST_F(ComboTest, TheDropDownOpensBelowAndAClickThereSelectsAndClosesIt) {
  orva::test::CSkinWindow window(L"combo.xml");
  ASSERT_NE(window.Open(), nullptr);
  window.GetPaintManager().Paint();
  auto* combo = static_cast<DuiLib::CComboUI*>(window.Find(L"grade"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetText().Str(), L"One");

  orva::test::ClickAt(window, combo->GetPos());
  ASSERT_TRUE(combo->IsDropped());
  // Kept in a local because the handle is needed after the close, to check that the window itself
  // is gone.
  HWND drop = combo->GetDropWindow();
  DuiLib::CPaintManagerUI* dropManager = DuiLib::CPaintManagerUI::FromWindow(drop);
  ASSERT_NE(dropManager, nullptr);
  dropManager->Paint();
  // The row's place is measured within the drop window, so the same rectangle can be clicked in
  // that window.
  RECT second = combo->GetItemAt(1)->GetPos();
  EXPECT_EQ(second.top, 24);
  orva::test::ClickAt(drop, second);
  // Pumping lets a close that finishes after the click has returned still count; the handle and
  // the selection are looked at only then.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !combo->IsDropped(); }));
  EXPECT_FALSE(IsWindow(drop));
  EXPECT_EQ(combo->GetCurSel(), 1);
  EXPECT_EQ(combo->GetText().Str(), L"Two");
  bool sawDropdown = false;
  bool sawSelect = false;
  for (const auto& notice : window.notices) {
    sawDropdown |= notice.type == L"dropdown" && notice.sender == combo;
    sawSelect |= notice.type == L"itemselect" && notice.sender == combo;
  }
  EXPECT_TRUE(sawDropdown);
  EXPECT_TRUE(sawSelect);
  // The rows are the combo's again.
  EXPECT_EQ(combo->GetItemAt(1)->GetManager(), &window.GetPaintManager());
  DestroyWindow(window);
}

}  // namespace

namespace {

class ComboArrowTest : public orva::test::ProgramFolderTest {};

TEST_F(ComboArrowTest, TheArrowSitsAtTheRightEndAndTheOwnTextShowsUntilARowIsChosen) {
  orva::test::WriteCornerPicture(Root() / "arrow.png");
  DuiLib::CPaintManagerUI::SetResourcePath(Root().wstring().c_str());
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(200, 26);
  auto* combo = new DuiLib::CComboUI;
  combo->SetAttribute(L"arrowimage", L"arrow.png");
  combo->SetText(L"Chosen before the rows came");
  manager.AttachDialog(combo);
  EXPECT_EQ(combo->GetText().Str(), L"Chosen before the rows came");
  const std::filesystem::path png = Root() / "combo.png";
  ASSERT_TRUE(manager.CaptureToPng(png.wstring().c_str()));
  // A 6x6 picture 4 from the right edge, centred in the height: its red corner at (190, 10).
  EXPECT_EQ(orva::test::PixelOf(png, 190, 10), 0xFFFF0000u);
  // Three pixels in from the picture's left and top lies its blue middle; x = 188, checked next,
  // is two pixels left of the picture.
  EXPECT_EQ(orva::test::PixelOf(png, 193, 13), 0xFF0000FFu);
  EXPECT_NE(orva::test::PixelOf(png, 188, 13), 0xFF0000FFu);

  auto* row = new DuiLib::CListLabelElementUI;
  row->SetText(L"Row");
  combo->Add(row);
  combo->SelectItem(0);
  EXPECT_EQ(combo->GetText().Str(), L"Row");
}

}  // namespace
