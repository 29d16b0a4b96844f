#include "classroom/plugin/top_window_list.h"

#include <gtest/gtest.h>

#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/support/procedure_window.h"

namespace {

using orva::test::CProcedureWindow;

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class TopWindowListTest : public ::testing::Test {
 protected:
  CProcedureWindow m_pen{L"TopListPen", &Procedure};
  CProcedureWindow m_bar{L"TopListBar", &Procedure};
  CProcedureWindow m_tool{L"TopListTool", &Procedure};
  CTopWindowList m_list;
};

TEST_F(TopWindowListTest, TheFirstShownTopmostWindowWinsElseTheFirstShownNormalOne) {
  for (const CProcedureWindow* window : {&m_pen, &m_bar, &m_tool}) ::ShowWindow(window->Window(), SW_SHOW);
  m_list.AddTopmost(m_pen.Window());
  m_list.AddNormal(m_bar.Window());
  m_list.AddNormal(m_tool.Window());
  bool topmost = false;
  EXPECT_EQ(m_list.FindVisibleWindow(topmost), m_pen.Window());
  EXPECT_TRUE(topmost);

  // A hidden top-most window is passed over for a shown normal one, the flag left clear.
  ::ShowWindow(m_pen.Window(), SW_HIDE);
  topmost = false;
  EXPECT_EQ(m_list.FindVisibleWindow(topmost), m_bar.Window());
  EXPECT_FALSE(topmost);

  // Added to the normal list, the pen's window moves there, behind the others.
  ::ShowWindow(m_pen.Window(), SW_SHOW);
  m_list.AddNormal(m_pen.Window());
  m_list.Remove(m_bar.Window());
  topmost = false;
  EXPECT_EQ(m_list.FindVisibleWindow(topmost), m_tool.Window());
  EXPECT_FALSE(topmost);
}

TEST_F(TopWindowListTest, DeadAndNullWindowsAreNeverFound) {
  HWND gone = nullptr;
  {
    CProcedureWindow closed(L"TopListGone", &Procedure);
    ::ShowWindow(closed.Window(), SW_SHOW);
    gone = closed.Window();
    m_list.AddTopmost(gone);
  }
  m_list.AddTopmost(nullptr);
  bool topmost = false;
  EXPECT_EQ(m_list.FindVisibleWindow(topmost), nullptr);
  ::ShowWindow(m_bar.Window(), SW_SHOW);
  m_list.AddNormal(m_bar.Window());
  EXPECT_EQ(m_list.FindVisibleWindow(topmost), m_bar.Window());
  EXPECT_FALSE(topmost);
}

}  // namespace
