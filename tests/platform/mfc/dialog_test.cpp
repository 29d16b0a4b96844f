// Dialogs on real windows: the modal loop, its result, its owner, its keys.
#include "platform/mfc/dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"

namespace {

constexpr UINT kFinish = WM_APP + 1;  // wParam: the result

class CTestDialog : public CDialog {
 public:
  CTestDialog(CWnd* owner, bool eatsKeys) : CDialog(310, owner), m_eatsKeys(eatsKeys) {}

  // Posted here, run by the dialog's own loop once it is up.
  std::vector<MSG> m_toPost;
  bool m_ownerEnabledWhileUp = true;
  bool m_initialised = false;
  HWND m_window = nullptr;

  BOOL OnInitDialog() override {
    m_initialised = true;
    m_window = m_hWnd;
    for (const MSG& msg : m_toPost) {
      PostMessage(msg.message, msg.wParam, msg.lParam);
    }
    return TRUE;
  }
  // Like the side panel's inner dialogs: keys go elsewhere, never close it.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (m_eatsKeys && msg->message == WM_KEYDOWN) {
      return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }

 protected:
  LRESULT OnFinish(WPARAM code, LPARAM) {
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
    dialog.m_toPost = {Message(WM_KEYDOWN, c.key), Message(kFinish, 7)};
    EXPECT_EQ(dialog.DoModal(), c.expected);
  }
}

TEST_F(DialogTest, QuitDuringTheModalLoopEndsTheDialogAndReachesTheOuterLoop) {
  CTestDialog dialog(&m_owner, false);
  PostQuitMessage(5);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(::IsWindowEnabled(m_owner.m_hWnd));
  MSG msg;
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0) << "the quit is posted again";
  EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(DialogTest, ModelessDialogStartsHiddenAsAChildAndEndDialogHidesIt) {
  CTestDialog dialog(nullptr, false);
  ASSERT_TRUE(dialog.Create(310, &m_owner));
  EXPECT_TRUE(dialog.m_initialised);
  EXPECT_EQ(::GetParent(dialog.m_hWnd), m_owner.m_hWnd);
  EXPECT_FALSE(dialog.IsWindowVisible());
  dialog.ShowWindow(SW_SHOW);
  dialog.SendMessage(WM_CLOSE);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
}

}  // namespace
