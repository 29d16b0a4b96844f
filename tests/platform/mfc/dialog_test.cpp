// Dialogs on real windows: the modal loop, its result, its owner, its keys.
#include "platform/mfc/dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/keyboard_input.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"

namespace {

constexpr UINT kFinish = WM_APP + 1;  // wParam: the result

// Ends itself through messages queued during initialisation, so DoModal can be called without
// anything outside the dialog having to stop it.
class CTestDialog : public CDialog {
 public:
  CTestDialog(CWnd* owner, bool eatsKeys) : CDialog(310, owner), m_eatsKeys(eatsKeys) {}

  // Posted here, run by the dialog's own loop once it is up.
  std::vector<MSG> m_toPost;
  // Starts true so that the check for a disabled owner fails if OnFinish never runs.
  bool m_ownerEnabledWhileUp = true;
  bool m_initialised = false;
  // A copy of the handle, since m_hWnd is null again once DoModal returns.
  HWND m_window = nullptr;

  BOOL OnInitDialog() override {
    m_initialised = true;
    m_window = m_hWnd;
    // Posting keeps the order of the list and lets OnInitDialog return before the first message is
    // handled.
    for (const MSG& msg : m_toPost) {
      PostMessage(msg.message, msg.wParam, msg.lParam);
    }
    return TRUE;
  }
  // Like the side panel's inner dialogs: keys go elsewhere, never close it.
  BOOL PreTranslateMessage(MSG* msg) override {
    // TRUE marks the key as dealt with, so the base class never gets to turn Return or Escape into
    // an answer.
    if (m_eatsKeys && msg->message == WM_KEYDOWN) {
      return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }

 protected:
  LRESULT OnFinish(WPARAM code, LPARAM) {
    // The owner is looked at before EndDialog, while the dialog is still up.
    m_ownerEnabledWhileUp = ::IsWindowEnabled(::GetWindow(m_hWnd, GW_OWNER)) != FALSE;
    EndDialog(static_cast<int>(code));
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  bool m_eatsKeys;
};
BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_MESSAGE(kFinish, &CTestDialog::OnFinish)
END_MESSAGE_MAP()

class DialogTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, nullptr, 0));
  }
  CWnd m_owner;
};

// Sets no window, because OnInitDialog posts only the message and its parameters, to the dialog
// itself.
MSG Message(UINT message, WPARAM wParam) {
  MSG msg;
  msg.message = message;
  msg.wParam = wParam;
  return msg;
}

TEST_F(DialogTest, ModalDialogRunsItsOwnLoopAndReturnsTheEndDialogCode) {
  CTestDialog dialog(&m_owner, false);
  dialog.m_toPost = {Message(kFinish, 42)};
  EXPECT_EQ(dialog.DoModal(), 42);
  EXPECT_TRUE(dialog.m_initialised);
  EXPECT_FALSE(dialog.m_ownerEnabledWhileUp) << "the owner is disabled while the dialog is up";
  EXPECT_TRUE(::IsWindowEnabled(m_owner.m_hWnd)) << "and enabled again after";
  EXPECT_FALSE(::IsWindow(dialog.m_window));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, ReturnAndEscapeAnswerTheDialogUnlessItsFilterTakesThem) {
  struct SKeyCase {
    WPARAM key;
    bool eatsKeys;
    INT_PTR expected;
  };
  const SKeyCase cases[] = {
      {VK_RETURN, false, IDOK},
      {VK_ESCAPE, false, IDCANCEL},
      {VK_ESCAPE, true, 7},  // the key is taken, so the later finish decides
  };
  for (const SKeyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << (c.eatsKeys ? " eaten" : ""));
    CTestDialog dialog(&m_owner, c.eatsKeys);
    // The key is queued ahead of the finish. Untouched, Escape ends the dialog with IDCANCEL
    // before the 7 can count; eaten, it leaves the 7 to be the result.
    dialog.m_toPost = {Message(WM_KEYDOWN, c.key), Message(kFinish, 7)};
    EXPECT_EQ(dialog.DoModal(), c.expected);
  }
}

// Three controls, the middle one no tab stop; each Tab is followed by a note of where the focus went.
class CTabDialog : public CDialog {
 public:
  explicit CTabDialog(CWnd* owner) : CDialog(310, owner) {}
  CWnd m_first, m_plain, m_second;
  std::vector<HWND> m_focusAfterTabs;
  // Both handles are kept for the checks after DoModal, when the controls' own windows no longer
  // exist.
  HWND m_firstWindow = nullptr;
  HWND m_secondWindow = nullptr;

  BOOL OnInitDialog() override {
    m_first.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 10, 10}, this, 1);
    m_plain.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, this, 2);
    m_second.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 10, 10}, this, 3);
    m_firstWindow = m_first.m_hWnd;
    m_secondWindow = m_second.m_hWnd;
    ::SetFocus(m_first.m_hWnd);
    // Each Tab is posted to the control expected to hold the focus by then: the first Tab moves
    // from first to second, the next wraps from second to first. The note queued behind each Tab
    // records where it led.
    for (CWnd* holder : {&m_first, &m_second}) {
      holder->PostMessage(WM_KEYDOWN, VK_TAB);
      PostMessage(kNoteFocus);
    }
    // Shift held: Tab goes back, round the front as well.
    m_first.PostMessage(WM_KEYDOWN, VK_SHIFT);
    // Focus is back on the first control here, so going backwards wraps to the second and then
    // returns to the first.
    for (CWnd* holder : {&m_first, &m_second}) {
      holder->PostMessage(WM_KEYDOWN, VK_TAB);
      PostMessage(kNoteFocus);
    }
    // Queued behind both Tabs, so Shift counts as held for each of them and is up again before the
    // dialog finishes.
    m_first.PostMessage(WM_KEYUP, VK_SHIFT);
    PostMessage(kFinish, 9);
    return TRUE;
  }

 protected:
  static constexpr UINT kNoteFocus = WM_APP + 2;
  LRESULT OnNoteFocus(WPARAM, LPARAM) {
    m_focusAfterTabs.push_back(::GetFocus());
    return 0;
  }
  LRESULT OnFinish(WPARAM code, LPARAM) {
    EndDialog(static_cast<int>(code));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTabDialog, CDialog)
ON_MESSAGE(kNoteFocus, &CTabDialog::OnNoteFocus)
ON_MESSAGE(kFinish, &CTabDialog::OnFinish)
END_MESSAGE_MAP()

TEST_F(DialogTest, TabAndShiftTabMoveTheFocusThroughTheTabStopsAndRoundWithoutEndingTheDialog) {
  CTabDialog dialog(&m_owner);
  // The 9 comes from the last posted message, so no Tab ended the dialog early.
  EXPECT_EQ(dialog.DoModal(), 9);
  // Stops the test here if a note is missing, since the lines below index all four.
  ASSERT_EQ(dialog.m_focusAfterTabs.size(), 4u);
  EXPECT_EQ(dialog.m_focusAfterTabs[0], dialog.m_secondWindow) << "the control without a tab stop is passed over";
  EXPECT_EQ(dialog.m_focusAfterTabs[1], dialog.m_firstWindow);
  EXPECT_EQ(dialog.m_focusAfterTabs[2], dialog.m_secondWindow) << "Shift+Tab from the first stop wraps to the last";
  EXPECT_EQ(dialog.m_focusAfterTabs[3], dialog.m_firstWindow);
}

TEST_F(DialogTest, QuitDuringTheModalLoopEndsTheDialogAndReachesTheOuterLoop) {
  CTestDialog dialog(&m_owner, false);
  // Posted before the loop starts, and this dialog has nothing in m_toPost, so the quit alone can
  // end it.
  PostQuitMessage(5);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(::IsWindowEnabled(m_owner.m_hWnd));
  MSG msg;
  // GetMessage returns 0 only for WM_QUIT, and reading it here also takes it off the queue before
  // the next test.
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0) << "the quit is posted again";
  EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(DialogTest, ModelessDialogStartsHiddenAsAChildAndEndDialogHidesIt) {
  // No owner is given to the constructor; the parent comes from Create.
  CTestDialog dialog(nullptr, false);
  ASSERT_TRUE(dialog.Create(310, &m_owner));
  EXPECT_TRUE(dialog.m_initialised);
  EXPECT_EQ(::GetParent(dialog.m_hWnd), m_owner.m_hWnd);
  EXPECT_FALSE(dialog.IsWindowVisible());
  dialog.ShowWindow(SW_SHOW);
  // Closing a modeless dialog must only hide it, so the window still exists afterwards.
  dialog.SendMessage(WM_CLOSE);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
}

}  // namespace
