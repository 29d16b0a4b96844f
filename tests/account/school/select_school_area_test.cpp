// The area drop-down off-screen: rows in code order, the picked index kept
// across fills, the hover look and the VR rows.
#include "account/school/select_school_area_dlg.h"

#include <gtest/gtest.h>

#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_owner.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/message_queue.h"
#include "tests/support/program_folder.h"

namespace {

class SelectSchoolAreaTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    ASSERT_NE(m_dlg.Create(nullptr, L"CSelectSchoolAreaDlg", WS_POPUP | WS_VISIBLE, 0, 0, 0, 110, 300), nullptr);
    m_dlg.areaItemPicked += DuiLib::CDelegate(this, [this](void* text) {
      picked.push_back(*static_cast<std::wstring*>(text));
      return true;
    });
    m_dlg.vrItemPicked += DuiLib::CDelegate(this, [this](void* label) {
      vrPicked.push_back(static_cast<DuiLib::CControlUI*>(label)->GetUserData().Str());
      return true;
    });
  }
  void TearDown() override {
    DestroyWindow(m_dlg);
    ProgramFolderTest::TearDown();
  }
  DuiLib::CPaintManagerUI& Manager() { return *DuiLib::CPaintManagerUI::FromWindow(m_dlg); }
  std::wstring TextAt(int row) { return Keyword(row)->GetText().Str(); }
  DuiLib::CLabelUI* Keyword(int row) {
    return static_cast<DuiLib::CLabelUI*>(Manager().FindSubControlByName(m_dlg.RowAt(row), L"keyword"));
  }
  bool Selected(int row) {
    return static_cast<DuiLib::IListItemUI*>(m_dlg.RowAt(row)->GetInterface(L"ListItem"))->IsSelected();
  }
  void Send(const wchar_t* type, DuiLib::CControlUI* sender) {
    Manager().SendNotify(sender, type);
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  static AreaMap Areas(int count) {
    AreaMap areas;
    for (int i = count; i > 0; --i) areas[L"11" + std::to_wstring(10 + i)] = L"District " + std::to_wstring(i);
    return areas;
  }

  CSelectSchoolAreaDlg m_dlg;
  std::vector<std::wstring> picked;
  std::vector<std::wstring> vrPicked;
};

TEST_F(SelectSchoolAreaTest, RowsFollowCodeOrderAndAPickedIndexIsSelectedAgainAfterTheNextFill) {
  EXPECT_FALSE(m_dlg.SetAreaItems({}));
  const AreaMap given = Areas(8);
  ASSERT_TRUE(m_dlg.SetAreaItems(given));
  EXPECT_EQ(given.size(), 8u) << "the caller's map stays";
  ASSERT_EQ(m_dlg.RowCount(), 8);
  EXPECT_EQ(TextAt(0), L"District 1");
  EXPECT_EQ(TextAt(7), L"District 8");
  EXPECT_TRUE(Selected(0));
  EXPECT_EQ(Keyword(0)->GetTextColor(), 0xFFFFFFFFu);
  Send(L"itemclick", m_dlg.RowAt(5));
  EXPECT_EQ(m_dlg.PickedIndex(), 5);
  EXPECT_EQ(picked, (std::vector<std::wstring>{L"District 6"}));
  ASSERT_TRUE(m_dlg.SetAreaItems(Areas(7)));
  EXPECT_TRUE(Selected(5));
  EXPECT_EQ(Keyword(5)->GetTextColor(), 0xFFFFFFFFu);
  ASSERT_TRUE(m_dlg.SetAreaItems(Areas(3)));
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(Selected(row)) << "a shorter list highlights nothing";
  EXPECT_TRUE(Manager().CaptureToPng((Root() / "area-drop-down.png").wstring().c_str()));
}

TEST_F(SelectSchoolAreaTest, HoveringTakesTheHighlightOffTheSelectedRowAndLeavingRestoresOnlyTheNormalLook) {
  ASSERT_TRUE(m_dlg.SetAreaItems(Areas(4)));
  DuiLib::CControlUI* hovered = Manager().FindSubControlByName(m_dlg.RowAt(2), L"SchoolAreaListItemLayoutEx");
  Send(L"mouseenter", hovered);
  EXPECT_EQ(Keyword(0)->GetTextColor(), 0xFF353736u);
  EXPECT_EQ(Keyword(2)->GetTextColor(), 0xFFFFFFFDu);
  Send(L"mouseleave", hovered);
  EXPECT_EQ(Keyword(2)->GetTextColor(), 0xFF353736u);
  EXPECT_EQ(Keyword(0)->GetTextColor(), 0xFF353736u) << "the selected row stays plain until the next fill";
}

TEST_F(SelectSchoolAreaTest, VrRowsCarryTheirKeyOrTagAndReportTheirLabel) {
  ASSERT_TRUE(m_dlg.AddKeyValueItem(L"vr-7", L"Solar system"));
  ASSERT_TRUE(m_dlg.AddKeywordItem(42, L"Volcano"));
  EXPECT_EQ(Keyword(0)->GetUserData().Str(), L"vr-7");
  EXPECT_EQ(Keyword(1)->GetTag(), 42u);
  Send(L"itemclick", m_dlg.RowAt(0));
  EXPECT_EQ(vrPicked, (std::vector<std::wstring>{L"vr-7"}));
  EXPECT_TRUE(picked.empty());
}

}  // namespace
