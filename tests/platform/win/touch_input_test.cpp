// Touch input reaches a window only when it asked for it; its records are
// read once, with the record size of this build, and the handle then goes.
#include "platform/win/touch_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

// Filled by Record and cleared in SetUp, so each test counts just the messages its own window was
// sent.
std::vector<MSG> g_touches;

LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message is noted before DefWindowProc handles it, so the lParam kept here names a handle
  // that is already closed when the test looks at it.
  if (message == WM_TOUCH) g_touches.push_back(MSG{window, message, wParam, lParam, 0, {}});
  return DefWindowProc(window, message, wParam, lParam);
}

class TouchInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEX description;
    description.lpfnWndProc = &Record;
    description.lpszClassName = L"OrvaTouchTest";
    RegisterClassEx(&description);
    m_window = CreateWindowEx(0, L"OrvaTouchTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_touches.clear();
  }
  void TearDown() override { DestroyWindow(m_window); }
  void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  HWND m_window = nullptr;
};

}  // namespace

TEST_F(TouchInputTest, AWindowGetsTouchOnlyAfterRegisteringAndReadsItsRecordsOnce) {
  TOUCHINPUT down;
  down.dwID = 7;
  down.dwFlags = TOUCHEVENTF_DOWN;
  down.x = 1234;
  // The refused call must queue nothing; otherwise the log would hold more than the single entry
  // counted after Pump.
  EXPECT_FALSE(orva::win::InjectTouch(m_window, {down}));
  ASSERT_TRUE(RegisterTouchWindow(m_window, 0));
  // Two records travel in one WM_TOUCH with their count in the low word of wParam, hence one
  // logged message and a 2.
  ASSERT_TRUE(orva::win::InjectTouch(m_window, {down, down}));

  // Past the message the default procedure has closed the handle.
  Pump();
  ASSERT_EQ(g_touches.size(), 1u);
  EXPECT_EQ(LOWORD(g_touches[0].wParam), 2);
  TOUCHINPUT read[2];
  EXPECT_FALSE(GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(g_touches[0].lParam), 2, read, sizeof(TOUCHINPUT)));

  ASSERT_TRUE(orva::win::InjectTouch(m_window, {down}));
  MSG msg;
  // Taken from the queue but not dispatched, the message does not reach Record or DefWindowProc,
  // so its handle stays open for the reads below.
  ASSERT_TRUE(PeekMessage(&msg, m_window, WM_TOUCH, WM_TOUCH, PM_REMOVE));
  const auto input = reinterpret_cast<HTOUCHINPUT>(msg.lParam);
  // Both refused reads come before the good one, which shows that a failed read leaves the handle
  // open.
  EXPECT_FALSE(GetTouchInputInfo(input, 1, read, 40)) << "a record size other than this build's fails";
  EXPECT_FALSE(GetTouchInputInfo(input, 2, read, sizeof(TOUCHINPUT))) << "more records than came";
  ASSERT_TRUE(GetTouchInputInfo(input, 1, read, sizeof(TOUCHINPUT)));
  EXPECT_EQ(read[0].dwID, 7u);
  EXPECT_EQ(read[0].x, 1234);
  EXPECT_TRUE(CloseTouchInputHandle(input));
  EXPECT_FALSE(CloseTouchInputHandle(input));

  ASSERT_TRUE(UnregisterTouchWindow(m_window));
  EXPECT_FALSE(orva::win::InjectTouch(m_window, {down}));
}
