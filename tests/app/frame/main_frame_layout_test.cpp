// The frame's size and paint handlers off-screen: the embedded host window
// fills the client area left of the side panel, the caption's plates lose the
// room a narrow frame lacks, and the panel's background is light grey.
#include <gtest/gtest.h>

#include "platform/gfx/color.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/app/frame/frame_fixture.h"

namespace orva::test {
namespace {

class FrameLayoutTest : public FrameTest {
 protected:
  void TearDown() override {
    g_hPPTWnd = nullptr;
    FrameTest::TearDown();
  }
};

TEST_F(FrameLayoutTest, TheHostWindowFillsTheClientAreaLeftOfThePaneAndNarrowFramesCutThePlateTexts) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  WNDCLASSEX hostClass;
  hostClass.lpfnWndProc = &DefWindowProc;
  hostClass.lpszClassName = L"PPTFrameClass";
  RegisterClassEx(&hostClass);
  HWND host = ::CreateWindowEx(0, L"PPTFrameClass", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->GetSafeHwnd(),
                               nullptr, nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  g_hPPTWnd = host;

  struct SCase {
    int width;
    int plateTextWidth;
  };
  for (const SCase& c : {SCase{1100, -100}, SCase{1600, 400}}) {
    ::SetWindowPos(frame->GetSafeHwnd(), nullptr, 0, 0, c.width, 800, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpWindowMessages();
    RECT client{}, embedded{};
    ::GetClientRect(frame->GetSafeHwnd(), &client);
    ::GetWindowRect(host, &embedded);
    EXPECT_EQ(embedded.right - embedded.left, client.right - 104) << c.width;
    EXPECT_EQ(frame->m_pBtnChapter->maxTextWidth, client.right - 1200) << c.width;
    EXPECT_EQ(frame->m_pBtnPreparation->maxTextWidth, client.right - 1200) << c.width;
    if (c.width == 1100) {
      EXPECT_LT(frame->m_pBtnChapter->maxTextWidth, 0) << "no plate text at all";
    }
  }
}

TEST_F(FrameLayoutTest, ErasingTheFramePaintsThePanelLightGrey) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->SendMessage(WM_ERASEBKGND), TRUE);
  const HWND pane = frame->m_wndMainPane.GetSafeHwnd();
  HDC dc = ::GetDC(pane);
  EXPECT_EQ(::GetPixel(dc, 1, 1), RGB(228, 228, 228));
  ::ReleaseDC(pane, dc);
}

// The host's window leaves a column of the view at its right edge uncovered, beside the side panel.
TEST_F(FrameLayoutTest, TheViewPaintsWhatTheHostWindowLeavesOfItLightGrey) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const HWND view = frame->GetActiveView()->GetSafeHwnd();
  ::InvalidateRect(view, nullptr, TRUE);
  ::UpdateWindow(view);
  RECT area{};
  ::GetClientRect(view, &area);
  HDC dc = ::GetDC(view);
  EXPECT_EQ(::GetPixel(dc, area.right - 1, area.bottom / 2), RGB(228, 228, 228));
  ::ReleaseDC(view, dc);
}

}  // namespace
}  // namespace orva::test
