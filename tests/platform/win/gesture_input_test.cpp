// Two contacts on a window that never asked for touch make a zoom gesture:
// begin, the distance while both are down, end when one lifts; the records
// are read through the function a caller loads from "user32" by name.
#include "platform/win/gesture_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/dynamic_library.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

using GetGestureInfoFunction = BOOL (*)(HGESTUREINFO, GESTUREINFO*);

std::vector<GESTUREINFO> g_gestures;

LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GESTURE) {
    const auto read = reinterpret_cast<GetGestureInfoFunction>(GetProcAddress(LoadLibrary(L"user32.dll"), "GetGestureInfo"));
    GESTUREINFO info;
    if (read && read(reinterpret_cast<HGESTUREINFO>(lParam), &info)) g_gestures.push_back(info);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TOUCHINPUT Finger(DWORD id, DWORD flags, LONG x, LONG y) {
  TOUCHINPUT record;
  record.dwID = id;
  record.dwFlags = flags;
  record.x = x * 100;
  record.y = y * 100;
  return record;
}

class GestureInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEX description;
    description.lpfnWndProc = &Record;
    description.lpszClassName = L"OrvaGestureTest";
    RegisterClassEx(&description);
    m_window = CreateWindowEx(0, L"OrvaGestureTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_gestures.clear();
  }
  void TearDown() override { DestroyWindow(m_window); }
  void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  HWND m_window = nullptr;
};

TEST_F(GestureInputTest, TwoContactsZoomByTheirDistanceFromBeginToEnd) {
  EXPECT_FALSE(orva::win::InjectTouch(m_window, {Finger(1, TOUCHEVENTF_DOWN, 100, 100)})) << "one finger is no gesture";
  ASSERT_TRUE(orva::win::InjectTouch(m_window, {Finger(2, TOUCHEVENTF_DOWN, 400, 500)}));
  ASSERT_TRUE(orva::win::InjectTouch(m_window, {Finger(2, TOUCHEVENTF_MOVE, 700, 900)}));
  ASSERT_TRUE(orva::win::InjectTouch(m_window, {Finger(1, TOUCHEVENTF_UP, 100, 100)}));
  EXPECT_FALSE(orva::win::InjectTouch(m_window, {Finger(2, TOUCHEVENTF_UP, 700, 900)})) << "the gesture ended already";
  Pump();

  ASSERT_EQ(g_gestures.size(), 4u);
  EXPECT_EQ(g_gestures[0].dwID, GID_BEGIN);
  EXPECT_EQ(g_gestures[1].dwID, GID_ZOOM);
  EXPECT_EQ(g_gestures[1].ullArguments, 500u);
  EXPECT_EQ(g_gestures[1].ptsLocation.x, 250);
  EXPECT_EQ(g_gestures[2].dwID, GID_ZOOM);
  EXPECT_EQ(g_gestures[2].ullArguments, 1000u);
  EXPECT_EQ(g_gestures[3].dwID, GID_END);
  EXPECT_EQ(g_gestures[0].dwInstanceID, g_gestures[3].dwInstanceID);
}

TEST_F(GestureInputTest, AHandleIsReadUntilTheDefaultProcedureClosesIt) {
  ASSERT_TRUE(orva::win::InjectTouch(m_window, {Finger(1, TOUCHEVENTF_DOWN, 0, 0), Finger(2, TOUCHEVENTF_DOWN, 3, 4)}));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, m_window, WM_GESTURE, WM_GESTURE, PM_REMOVE));
  const auto handle = reinterpret_cast<HGESTUREINFO>(msg.lParam);
  GESTUREINFO info;
  info.cbSize = 8;
  EXPECT_FALSE(GetGestureInfo(handle, &info)) << "a record size other than this build's fails";
  info.cbSize = sizeof(GESTUREINFO);
  ASSERT_TRUE(GetGestureInfo(handle, &info));
  EXPECT_EQ(info.dwID, GID_BEGIN);
  DefWindowProc(m_window, WM_GESTURE, msg.wParam, msg.lParam);
  EXPECT_FALSE(GetGestureInfo(handle, &info));
}

}  // namespace
