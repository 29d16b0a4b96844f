// Window objects over existing windows: subclassing and handle lookups.
#include "platform/mfc/wnd.h"

#include <gtest/gtest.h>

#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"

namespace {

constexpr UINT kAsk = WM_APP + 5;

// Answers with 100 added, so a test can tell this procedure's reply from the hook's: 7 gives 107
// here and 7 from the hook.
LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kAsk) {
    return 100 + static_cast<LRESULT>(wParam);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class CHook : public CWnd {
 protected:
  // Default passes on the message being handled with its own parameters. With wParam 7 and lParam
  // 1 the old procedure gives 107 and the hook returns 108.
  LRESULT OnAsk(WPARAM wParam, LPARAM lParam) {
    return lParam ? Default() + 1 : static_cast<LRESULT>(wParam);  // lParam set: ask the old procedure
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHook, CWnd)
ON_MESSAGE(kAsk, &CHook::OnAsk)
END_MESSAGE_MAP()

class WndTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &PlainProcedure;
    windowClass.lpszClassName = L"PlainTestWindow";
    WNDCLASSEX existing;
    // The class outlives each test's window, so later tests in the same process find it registered
    // and skip this step.
    if (!GetClassInfoEx(nullptr, windowClass.lpszClassName, &existing)) {
      ASSERT_NE(RegisterClassEx(&windowClass), 0);
    }
    m_window = CreateWindowEx(0, L"PlainTestWindow", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_window);
    ProgramFolderTest::TearDown();
  }
  HWND m_window = nullptr;
};

TEST_F(WndTest, SubclassedWindowRunsTheObjectsTableAndItsDefaultIsTheOldProcedure) {
  CHook hook;
  ASSERT_TRUE(hook.SubclassWindow(m_window));
  // The temporary object is refused and destroyed at once; the checks below show that its end does
  // not loosen the first object's hold on the window.
  EXPECT_FALSE(CHook().SubclassWindow(m_window)) << "a window has one object";
  EXPECT_EQ(CWnd::FromHandlePermanent(m_window), &hook);
  EXPECT_EQ(SendMessage(m_window, kAsk, 7, 0), 7);
  EXPECT_EQ(SendMessage(m_window, kAsk, 7, 1), 108);

  EXPECT_EQ(hook.UnsubclassWindow(), m_window);
  EXPECT_EQ(SendMessage(m_window, kAsk, 7, 0), 107);
  EXPECT_EQ(CWnd::FromHandlePermanent(m_window), nullptr);
}

TEST_F(WndTest, HandleWithoutObjectGetsATemporaryWrapper) {
  CWnd* wrapper = CWnd::FromHandle(m_window);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->m_hWnd, m_window);
  // Asking again gives the same wrapper, not a second one. The wrapper leaves the window's
  // procedure alone, so the plain reply of 101 comes through.
  EXPECT_EQ(CWnd::FromHandle(m_window), wrapper);
  EXPECT_EQ(wrapper->SendMessage(kAsk, 1), 101);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST_F(WndTest, CenterWindowCentresOverAVisibleOwnerElseOnTheScreen) {
  // Declared before the box, so it is destroyed after the window it owns.
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, RECT{100, 100, 900, 700}, nullptr, 0));
  CWnd box;
  ASSERT_TRUE(box.CreateEx(0, nullptr, L"box", WS_POPUP, RECT{0, 0, 400, 200}, &owner, 0));
  box.CenterWindow();
  RECT placed{};
  box.GetWindowRect(&placed);
  // The owner spans 100 to 900, with its centre at 500; less half of the box's 400 gives 300.
  // Vertically the centre is 400, less 100.
  EXPECT_EQ(placed.left, 300);
  EXPECT_EQ(placed.top, 300);

  owner.ShowWindow(SW_HIDE);
  box.CenterWindow();
  box.GetWindowRect(&placed);
  EXPECT_EQ(placed.left, (1920 - 400) / 2) << "a hidden owner is passed over for the screen";
  EXPECT_EQ(placed.top, (1080 - 200) / 2);
}

}  // namespace
