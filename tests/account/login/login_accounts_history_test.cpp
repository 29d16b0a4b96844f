// The saved-accounts drop-down: a row per saved account, 40 pixels each, a
// delete button while a row is hovered, deletion straight from Account.dat,
// and the three notices its owner listens to.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "account/login/login_accounts_history_dlg.h"
#include "account/store/saved_accounts.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/win/window_placement.h"
#include "tests/account/login/login_fixture.h"

namespace {

class LoginAccountsHistoryTest : public orva::test::LoginPaneTest {
 protected:
  void SetUp() override {
    LoginPaneTest::SetUp();
    dlg.Create(nullptr, L"", WS_POPUP, WS_EX_TOOLWINDOW, 100, 100, 362, 40);
    dlg.ShowWindow(true, false);
    dlg.listEmptied += DuiLib::CDelegate(this, [this](void*) { return ++emptied, true; });
    dlg.accountChosen += DuiLib::CDelegate(this, [this](void* msg) {
      chosen = static_cast<DuiLib::TNotifyUI*>(msg)->pSender;
      return true;
    });
  }
  void TearDown() override {
    DestroyWindow(dlg.GetHWND());
    LoginPaneTest::TearDown();
  }

  // Saves the names so that the first is the most recent.
  static std::vector<SavedAccount> Save(const std::vector<std::wstring>& names) {
    for (auto name = names.rbegin(); name != names.rend(); ++name) EXPECT_TRUE(WriteAccountFile(*name, L"", false, false));
    return Read();
  }
  static std::vector<SavedAccount> Read() {
    std::array<wchar_t, kSavedTextBuffer> name{}, password{};
    std::vector<SavedAccount> accounts;
    ReadAccountFile(name.data(), password.data(), accounts);
    return accounts;
  }
  DuiLib::CListUI& List() { return *static_cast<DuiLib::CListUI*>(Find(L"HistoryList")); }
  DuiLib::CControlUI* Find(const wchar_t* name) { return dlg.GetPaintManager().FindControl(name); }
  DuiLib::CControlUI* InRow(int row, const wchar_t* name) {
    return dlg.GetPaintManager().FindSubControlByName(List().GetItemAt(row), name);
  }
  std::wstring NameInRow(int row) { return InRow(row, L"keyword")->GetText().Str(); }
  int Height() {
    RECT rc{};
    GetWindowRect(dlg.GetHWND(), &rc);
    return rc.bottom - rc.top;
  }
  void Paint() { dlg.GetPaintManager().Paint(); }

  CLoginAccountsHistoryDlg dlg;
  int emptied = 0;
  DuiLib::CControlUI* chosen = nullptr;
};

TEST_F(LoginAccountsHistoryTest, EachSavedAccountGetsARowFortyPixelsHighMostRecentFirst) {
  const std::vector<std::wstring> five{L"wang.li", L"chen@school", L"zhao", L"sun.m@example.org", L"li"};
  struct Case {
    size_t count;
    int height;
  };
  for (Case c : {Case{1, 40}, Case{5, 200}}) {
    std::vector<std::wstring> names(five.begin(), five.begin() + static_cast<long>(c.count));
    dlg.FillList(Save(names));
    Paint();
    ASSERT_EQ(List().GetCount(), static_cast<int>(c.count));
    EXPECT_EQ(Height(), c.height);
    for (size_t row = 0; row < c.count; ++row) {
      EXPECT_EQ(NameInRow(static_cast<int>(row)), names[row]);
      EXPECT_EQ(InRow(static_cast<int>(row), L"keyword")->GetToolTip().Str(), names[row]);
      EXPECT_FALSE(InRow(static_cast<int>(row), L"delete")->IsVisible());
    }
  }
  orva::test::KeepCapture(dlg.GetPaintManager(), "drop-down-of-five");
}

TEST_F(LoginAccountsHistoryTest, AHoveredRowShowsItsDeleteButtonUntilThePointerLeavesTheWholeRow) {
  dlg.FillList(Save({L"wang.li", L"zhao"}));
  Paint();
  auto* keyword = static_cast<DuiLib::CLabelUI*>(InRow(0, L"keyword"));
  DuiLib::CControlUI* row = keyword->GetParent();
  PointAt(dlg.GetHWND(), keyword->GetPos());
  EXPECT_TRUE(InRow(0, L"delete")->IsVisible());
  EXPECT_EQ(row->GetBkImage().Str(), L"file='AboutMenu\\bk_item_hot.png' corner='10,10,10,10'");
  EXPECT_EQ(keyword->GetTextColor(), 0xFFFFFFFDu);
  EXPECT_FALSE(InRow(1, L"delete")->IsVisible());
  Paint();
  orva::test::KeepCapture(dlg.GetPaintManager(), "drop-down-row-hovered");

  ASSERT_GT(InRow(0, L"delete")->GetPos().right, keyword->GetPos().right);
  PointAt(dlg.GetHWND(), InRow(0, L"delete")->GetPos());
  EXPECT_TRUE(InRow(0, L"delete")->IsVisible());

  PointAt(dlg.GetHWND(), InRow(1, L"keyword")->GetPos());
  EXPECT_FALSE(InRow(0, L"delete")->IsVisible());
  EXPECT_EQ(row->GetBkImage().Str(), L"file='AboutMenu\\bk_lucency.png' corner='10,10,10,10'");
  EXPECT_EQ(keyword->GetTextColor(), 0xFF363636u);
  EXPECT_TRUE(InRow(1, L"delete")->IsVisible());
  SendMessage(dlg.GetHWND(), WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(InRow(1, L"delete")->IsVisible());
}

TEST_F(LoginAccountsHistoryTest, ClickingARowReportsThatRow) {
  dlg.FillList(Save({L"wang.li", L"zhao"}));
  Paint();
  orva::test::LoginPaneTest::ClickAt(dlg.GetHWND(), InRow(1, L"keyword")->GetPos());
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen, List().GetItemAt(1));
  EXPECT_EQ(chosen->GetName().Str(), L"AccountsListItem");
}

TEST_F(LoginAccountsHistoryTest, DeletingAnAccountRemovesItFromTheFileAndTheList) {
  dlg.FillList(Save({L"wang.li", L"zhao", L"li"}));
  Paint();
  PointAt(dlg.GetHWND(), InRow(1, L"keyword")->GetPos());
  Paint();
  ClickAt(dlg.GetHWND(), InRow(1, L"delete")->GetPos());
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return List().GetCount() == 2; }));
  EXPECT_EQ(NameInRow(0), L"wang.li");
  EXPECT_EQ(NameInRow(1), L"li");
  EXPECT_EQ(Height(), 80);
  ASSERT_EQ(Read().size(), 2u);
  EXPECT_EQ(Read()[1].name, L"li");
  EXPECT_EQ(emptied, 0);
  EXPECT_TRUE(IsWindowVisible(dlg.GetHWND()));
}

TEST_F(LoginAccountsHistoryTest, DeletingTheLastAccountRemovesTheFileHidesAndReportsTheListEmpty) {
  dlg.FillList(Save({L"wang.li"}));
  Paint();
  PointAt(dlg.GetHWND(), InRow(0, L"keyword")->GetPos());
  Paint();
  ClickAt(dlg.GetHWND(), InRow(0, L"delete")->GetPos());
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return emptied == 1; }));
  EXPECT_FALSE(std::filesystem::exists(AccountFilePath()));
  EXPECT_FALSE(IsWindowVisible(dlg.GetHWND()));
}

TEST_F(LoginAccountsHistoryTest, AnEmptyListHidesTheWindowAndLosingTheFocusIsReported) {
  int lost = 0;
  dlg.focusLost += DuiLib::CDelegate(this, [&](void*) { return ++lost, true; });
  dlg.FillList({});
  EXPECT_FALSE(IsWindowVisible(dlg.GetHWND()));
  SendMessage(dlg.GetHWND(), WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(lost, 1);
}

}  // namespace
