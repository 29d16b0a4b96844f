// A combo's looks: its own text while nothing is selected, the normal and hot
// images of its box as the mouse comes and goes, the hot image of its rows,
// the item padding and colours its attributes give, and a drop-down whose
// rows scroll with the scroll bar's style and stand on a light ground.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dui/combo_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/list_label_element_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/scroll_bar_ui.h"
#include "platform/win/window_placement.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

// corners.png: red corners around a blue middle.
constexpr const wchar_t* kBlue = L"file='corners.png' source='2,2,4,4'";
constexpr const wchar_t* kRed = L"file='corners.png' source='0,0,2,2'";

class ComboLooksTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::test::WriteCornerPicture(Root() / "corners.png");
    DuiLib::CPaintManagerUI::SetResourcePath(Root().wstring().c_str());
    manager.SetInitSize(100, 30);
  }
  DWORD PixelAt(int x, int y) {
    const std::filesystem::path png = Root() / "combo.png";
    EXPECT_TRUE(manager.CaptureToPng(png.wstring().c_str()));
    return orva::test::PixelOf(png, x, y);
  }
  static void Send(DuiLib::CControlUI* control, DuiLib::UIEVENT type) {
    DuiLib::TEventUI event;
    event.Type = type;
    event.pSender = control;
    control->Event(event);
  }
  DuiLib::CPaintManagerUI manager;
};

TEST_F(ComboLooksTest, TheBoxShowsItsOwnTextWithoutASelectionAndItsHotImageUnderTheMouse) {
  auto* combo = new DuiLib::CComboUI;
  combo->SetAttribute(L"normalimage", kBlue);
  combo->SetAttribute(L"hotimage", kRed);
  combo->SetText(L"Subject");
  for (const wchar_t* text : {L"One", L"Two"}) {
    auto* row = new DuiLib::CListLabelElementUI;
    row->SetText(text);
    combo->Add(row);
  }
  manager.AttachDialog(combo);
  EXPECT_EQ(combo->GetText().Str(), L"Subject");
  ASSERT_TRUE(combo->SelectItem(1));
  EXPECT_EQ(combo->GetText().Str(), L"Two");
  ASSERT_TRUE(combo->SelectItem(-1));
  EXPECT_EQ(combo->GetCurSel(), -1);
  EXPECT_EQ(combo->GetText().Str(), L"Subject");
  const struct {
    DuiLib::UIEVENT event;
    DWORD shown;
  } steps[] = {{DuiLib::UIEVENT_MOUSEENTER, 0xFFFF0000}, {DuiLib::UIEVENT_MOUSELEAVE, 0xFF0000FF},
               {DuiLib::UIEVENT_MOUSEENTER, 0xFFFF0000}};
  EXPECT_EQ(PixelAt(80, 15), 0xFF0000FFu);
  for (const auto& step : steps) {
    Send(combo, step.event);
    EXPECT_EQ(PixelAt(80, 15), step.shown) << "after event " << step.event;
  }
}

TEST_F(ComboLooksTest, AHotRowDrawsTheItemHotImageAndTheItemAttributesReachTheRows) {
  DuiLib::CComboUI combo;
  combo.SetAttribute(L"itemhotimage", kRed);
  combo.SetAttribute(L"itemtextpadding", L"8,1,1,1");
  combo.SetAttribute(L"itemhottextcolor", L"#FFFFFFFF");
  const DuiLib::TListInfoUI& info = *combo.GetListInfo();
  EXPECT_EQ(info.rcTextPadding.left, 8);
  EXPECT_EQ(info.rcTextPadding.right, 1);
  EXPECT_EQ(info.dwHotTextColor, 0xFFFFFFFFu);
  // One row drawn alone, as the drop-down draws it.
  auto* row = new DuiLib::CListLabelElementUI;
  row->SetOwner(&combo);
  row->SetBkColor(0xFF0000FF);
  manager.AttachDialog(row);
  EXPECT_EQ(PixelAt(50, 15), 0xFF0000FFu);
  Send(row, DuiLib::UIEVENT_MOUSEENTER);
  EXPECT_EQ(PixelAt(50, 15), 0xFFFF0000u);
  Send(row, DuiLib::UIEVENT_MOUSELEAVE);
  EXPECT_EQ(PixelAt(50, 15), 0xFF0000FFu);
  row->SetOwner(nullptr);
}

TEST_F(ComboLooksTest, TheDropDownsRowsScrollWithTheScrollBarsStyle) {
  orva::test::CSkinWindow window(L"combo.xml");
  ASSERT_NE(window.Open(), nullptr);
  window.GetPaintManager().Paint();
  auto* combo = static_cast<DuiLib::CComboUI*>(window.Find(L"grade"));
  ASSERT_NE(combo, nullptr);
  combo->SetAttribute(L"vscrollbar", L"true");
  combo->SetAttribute(L"vscrollbarstyle", L"width=\"9\"");
  orva::test::ClickAt(window, combo->GetPos());
  ASSERT_TRUE(combo->IsDropped());
  auto* rows = static_cast<DuiLib::CContainerUI*>(
      DuiLib::CPaintManagerUI::FromWindow(combo->GetDropWindow())->GetRoot()->GetInterface(L"Container"));
  ASSERT_NE(rows, nullptr);
  ASSERT_NE(rows->GetVerticalScrollBar(), nullptr);
  EXPECT_EQ(rows->GetVerticalScrollBar()->GetFixedWidth(), 9);
  combo->CloseDrop();
  DestroyWindow(window);
}

TEST_F(ComboLooksTest, TheDropDownsRowsStandOnALightGroundWhenNoneIsHot) {
  orva::test::CSkinWindow window(L"combo.xml");
  ASSERT_NE(window.Open(), nullptr);
  window.GetPaintManager().Paint();
  auto* combo = static_cast<DuiLib::CComboUI*>(window.Find(L"grade"));
  ASSERT_NE(combo, nullptr);
  orva::test::ClickAt(window, combo->GetPos());
  ASSERT_TRUE(combo->IsDropped());
  DuiLib::CPaintManagerUI* drop = DuiLib::CPaintManagerUI::FromWindow(combo->GetDropWindow());
  ASSERT_NE(drop, nullptr);
  const std::filesystem::path png = Root() / "drop.png";
  ASSERT_TRUE(drop->CaptureToPng(png.wstring().c_str()));
  // Far right of each row that is neither chosen nor hot, clear of its text:
  // the ground, not the window's empty black.
  for (int row = 1; row < 3; ++row) {
    const RECT pos = combo->GetItemAt(row)->GetPos();
    EXPECT_EQ(orva::test::PixelOf(png, pos.right - 4, (pos.top + pos.bottom) / 2), 0xFFFFFFFFu) << "row " << row;
  }
  combo->CloseDrop();
  DestroyWindow(window);
}

// A drop box with its own border and an inset that leaves its sides open, as a settings page gives its language
// box: the border is drawn whole around the rows, the chosen row's own ground inside it, whichever row is chosen.
TEST_F(ComboLooksTest, TheDropDownsBorderFramesItsRowsWhicheverRowIsChosen) {
  constexpr DWORD kBorder = 0xFF76AA45;
  for (int chosen : {0, 2}) {
    orva::test::CSkinWindow window(L"combo.xml");
    ASSERT_NE(window.Open(), nullptr);
    window.GetPaintManager().Paint();
    auto* combo = static_cast<DuiLib::CComboUI*>(window.Find(L"grade"));
    ASSERT_NE(combo, nullptr);
    combo->SetAttribute(L"dropboxsize", L"0,90");
    combo->SetDropBoxAttributeList(L"inset=\"0,2,0,2\" bordersize=\"1\" bordercolor=\"#FF76AA45\"");
    combo->GetListInfo()->dwSelectedBkColor = 0xFFFFFFFF;
    combo->SelectItem(chosen);
    orva::test::ClickAt(window, combo->GetPos());
    ASSERT_TRUE(combo->IsDropped());
    DuiLib::CPaintManagerUI* drop = DuiLib::CPaintManagerUI::FromWindow(combo->GetDropWindow());
    ASSERT_NE(drop, nullptr);
    const std::filesystem::path png = Root() / "drop.png";
    ASSERT_TRUE(drop->CaptureToPng(png.wstring().c_str()));
    RECT client{};
    GetClientRect(combo->GetDropWindow(), &client);
    for (int x : {2, static_cast<int>(client.right) / 2, static_cast<int>(client.right) - 3}) {
      EXPECT_EQ(orva::test::PixelOf(png, x, 0), kBorder) << "top edge at " << x << ", row " << chosen << " chosen";
      EXPECT_EQ(orva::test::PixelOf(png, x, client.bottom - 1), kBorder) << "bottom edge at " << x << ", row "
                                                                          << chosen << " chosen";
    }
    // The chosen row paints its own ground: it stands inside the border at the sides too.
    for (int row = 0; row < 3; ++row) {
      const RECT pos = combo->GetItemAt(row)->GetPos();
      const int middle = (pos.top + pos.bottom) / 2;
      EXPECT_EQ(orva::test::PixelOf(png, 0, middle), kBorder) << "left edge at row " << row << ", row " << chosen
                                                              << " chosen";
      EXPECT_EQ(orva::test::PixelOf(png, client.right - 1, middle), kBorder)
          << "right edge at row " << row << ", row " << chosen << " chosen";
    }
    EXPECT_GE(combo->GetItemAt(0)->GetPos().top, 2) << "row " << chosen << " chosen";
    combo->CloseDrop();
    DestroyWindow(window);
  }
}

}  // namespace
