// The group explorer's side of the account panes: the service statement that
// takes the register pane's place, and the drop-down of the saved accounts.
#include <gtest/gtest.h>

#include <vector>

#include "account/client/zv_cloud_user.h"
#include "account/login/login_window_ui.h"
#include "account/store/saved_accounts.h"
#include "app/services/view_services.h"
#include "app/controls/edit_clear_ui.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/resource/explorer/explorer_fixture.h"

namespace orva::test {
namespace {

// Drives the account panes of the group explorer by control name and checks what the panel then
// shows. Accounts are written to file before the login pane is shown, since the pane and its
// drop-down take them from there. Choices in the drop-down are sent as item clicks to its own
// paint manager, and their effect is read back from the fields of the pane.
class ExplorerAccountsTest : public ExplorerTest {
 protected:
  // Gives the root the whole client area, so that positions read afterwards with GetPos come from
  // a real layout.
  void LayOut() {
    RECT client{};
    ::GetClientRect(Group().GetHWND(), &client);
    Group().GetPaintManager().GetRoot()->SetPos(client);
  }
  // A missing control also counts as not visible, so a false result alone does not prove that the
  // control exists.
  bool Visible(const wchar_t* name) { return InGroup(name) && InGroup(name)->IsVisible(); }
};

TEST_F(ExplorerAccountsTest, TheStatementTakesTheRegisterPanesPlaceAndTheNextRegisterBuildsItAgain) {
  Group().ShowLayout(EExplorerLayout::kRegister);
  ASSERT_NE(InGroup(L"StatementBtn"), nullptr);
  Click(L"StatementBtn");
  auto* content = static_cast<DuiLib::CContainerUI*>(InGroup(L"registercontent"));
  // One child means the statement replaced the register pane instead of being added beside it.
  ASSERT_EQ(content->GetCount(), 1);
  EXPECT_EQ(InGroup(L"registerLayout"), nullptr);
  ASSERT_NE(InGroup(L"statementText"), nullptr);
  EXPECT_GT(InGroup(L"statementText")->GetFixedHeight(), 3 * 14) << "the long text wraps over several lines";
  EXPECT_EQ(InGroup(L"type_name")->GetText(), L"Service statement");
  Group().ShowLayout(EExplorerLayout::kRegister);
  EXPECT_NE(InGroup(L"registerLayout"), nullptr);
  EXPECT_EQ(InGroup(L"statementText"), nullptr);
}

TEST_F(ExplorerAccountsTest, TheSavedAccountsDropDownListsThemAndAChoiceFillsTheFields) {
  // The order of writing matters: teacher.li is saved first, so the later teacher.wang takes row 0
  // and teacher.li row 1.
  ASSERT_TRUE(WriteAccountFile(L"teacher.li", L"", false, false));
  ASSERT_TRUE(WriteAccountFile(L"teacher.wang", L"secret", true, false));
  Group().ShowLoginLayout(0);
  LayOut();
  ASSERT_NE(InGroup(L"DirectionIconDownBtn"), nullptr);
  Click(L"DirectionIconDownBtn");
  ASSERT_TRUE(Group().SavedAccountsShown());
  EXPECT_FALSE(Visible(L"DirectionIconDownBtn"));
  EXPECT_TRUE(Visible(L"DirectionIconUpBtn"));
  RECT box{};
  CLoginAccountsHistoryDlg* dropDown = &Group().SavedAccountsDropDown();
  ::GetWindowRect(dropDown->GetHWND(), &box);
  EXPECT_EQ(box.right - box.left, 362);
  // Two accounts were written, so 2 * 40 gives 80.
  EXPECT_EQ(box.bottom - box.top, 80) << "40 pixels a saved account";
  RECT panel{};
  ::GetWindowRect(Group().GetHWND(), &panel);
  const RECT field = InGroup(L"username")->GetPos();
  // The field's position is relative to the panel and the drop-down's is on the screen, so the
  // panel's corner is added. With the panel's top at 100 and the field's bottom at 200, the
  // drop-down starts at 307.
  EXPECT_EQ(box.left, panel.left + field.left - 46);
  EXPECT_EQ(box.top, panel.top + field.bottom + 7);

  // The list's second row is the older account, which kept no password.
  auto& list = *static_cast<DuiLib::CListUI*>(dropDown->GetPaintManager().FindControl(L"HistoryList"));
  ASSERT_EQ(list.GetCount(), 2);
  // Text is put in the field first, so the empty password expected below shows that the choice
  // cleared it and not that it was empty all along.
  static_cast<CEditClearUI*>(InGroup(L"password"))->SetText(L"typed");
  dropDown->GetPaintManager().SendNotify(list.GetItemAt(1), L"itemclick");
  EXPECT_EQ(InGroup(L"username")->GetText(), L"teacher.li");
  EXPECT_EQ(InGroup(L"password")->GetText(), L"");
  EXPECT_FALSE(static_cast<DuiLib::CCheckBoxUI*>(InGroup(L"SavePassword"))->GetCheck());
  EXPECT_FALSE(Group().SavedAccountsShown());
  EXPECT_TRUE(Visible(L"DirectionIconDownBtn"));

  // The window pointer and the list reference from the first opening are used again, so both must
  // outlive the closing of the drop-down.
  Click(L"DirectionIconDownBtn");
  dropDown->GetPaintManager().SendNotify(list.GetItemAt(0), L"itemclick");
  EXPECT_EQ(InGroup(L"username")->GetText(), L"teacher.wang");
  EXPECT_EQ(InGroup(L"password")->GetText(), L"secret");
  EXPECT_TRUE(static_cast<DuiLib::CCheckBoxUI*>(InGroup(L"SavePassword"))->GetCheck());
  Click(L"DirectionIconUpBtn");  // not shown: nothing
  EXPECT_FALSE(Group().SavedAccountsShown());
}

// Start-up's automatic login goes through the slot once the view has shown the pane, which took the
// first saved account into its fields.
TEST_F(ExplorerAccountsTest, TheStartUpsLoginOfTheSavedAccountStartsThePanesLoginWithItsFields) {
  ASSERT_TRUE(WriteAccountFile(L"teacher.wang", L"secret", true, true));
  LoginWindowSlot::Get().Login();  // no pane yet: nothing starts, nothing breaks
  Group().ShowLoginLayout(0);
  auto* login = static_cast<CLoginWindowUI*>(InGroup(L"loginLayout"));
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(InGroup(L"username")->GetText(), L"teacher.wang");
  // Emptied so that the name read after the second Login can only have been set by that call.
  GetCloudUserService()->attemptLoginName.clear();
  LoginWindowSlot::Get().Login();
  EXPECT_EQ(GetCloudUserService()->GetAttemptLoginName(), L"teacher.wang") << "the session was asked no login";
  EXPECT_FALSE(InGroup(L"error_tip_password")->IsVisible()) << "the saved password did not reach its field";
}

TEST_F(ExplorerAccountsTest, WithNoSavedAccountTheDropDownStaysClosed) {
  Group().ShowLoginLayout(0);
  Click(L"DirectionIconDownBtn");
  EXPECT_FALSE(Group().SavedAccountsShown());
}

}  // namespace
}  // namespace orva::test
