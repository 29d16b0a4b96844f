// The non-client area, invalidation, the screen, menus and pointer input of
// the window layer, off-screen: pointer events are posted the way a display
// posts them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/display.h"
#include "platform/win/last_error.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/screen.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

using orva::test::CreateScriptedWindow;
using orva::test::FramedCalcSize;
using orva::test::WindowHandler;

// Puts each test on the off-screen display before it makes a window, so sizes and hit tests do not
// depend on the machine's own screen.
class NonClientTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
};

TEST_F(NonClientTest, TheClientAreaIsWhatNcCalcSizeAnswersAndDefaultHitTestingFollowsIt) {
  WindowHandler handler = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return FramedCalcSize(message, wParam, lParam);
  };
  HWND frame = CreateScriptedWindow(&handler, L"OrvaScripted", L"Framed", WS_OVERLAPPEDWINDOW);
  ASSERT_NE(frame, nullptr);  // at 10,20, 300x200
  RECT client{};
  GetClientRect(frame, &client);
  // The scripted frame takes 4 pixels at the left, right and bottom and 30 at the top: 300 - 4 - 4
  // = 292 wide and 200 - 30 - 4 = 166 high. The client origin lies at 10 + 4 = 14 and 20 + 30 = 50
  // on the screen.
  EXPECT_EQ(client.right, 292);
  EXPECT_EQ(client.bottom, 166);
  POINT origin{0, 0};
  ClientToScreen(frame, &origin);
  EXPECT_EQ(origin.x, 14);
  EXPECT_EQ(origin.y, 50);
  WindowHandler nothing;
  HWND child = CreateScriptedWindow(&nothing, L"OrvaScripted", L"", WS_CHILD, frame);
  // A child is placed in its parent's client coordinates, so (5, 6) lands at 14 + 5 = 19 and 50 +
  // 6 = 56 on the screen.
  MoveWindow(child, 5, 6, 20, 20, FALSE);
  RECT childRect{};
  GetWindowRect(child, &childRect);
  EXPECT_EQ(childRect.left, 19);  // inside the parent's client area
  EXPECT_EQ(childRect.top, 56);

  // The window covers x 10 to 310 and y 20 to 220, its client area x 14 to 306 and y 50 to 216. A
  // point at y 21 is above the client area like the caption point at y 30, but so close to the
  // edge that it counts as the sizing border.
  struct SCase {
    POINT screen;
    LRESULT hit;
  } cases[] = {
      {{100, 100}, HTCLIENT}, {{100, 30}, HTCAPTION},    {{11, 100}, HTLEFT},   {{308, 100}, HTRIGHT},
      {{100, 218}, HTBOTTOM}, {{11, 21}, HTTOPLEFT},     {{308, 218}, HTBOTTOMRIGHT},
      {{100, 21}, HTTOP},     {{500, 500}, HTNOWHERE},
  };
  for (const SCase& c : cases) {
    // The handler gives no answer of its own to the hit test, so this is the default procedure
    // working from the client area computed earlier.
    EXPECT_EQ(SendMessage(frame, WM_NCHITTEST, 0, orva::win::PackScreenPoint(c.screen)), c.hit)
        << c.screen.x << "," << c.screen.y;
  }
  DestroyWindow(frame);
}

TEST_F(NonClientTest, InvalidationPostsOnePaintAndTheFrameIsPaintedFirst) {
  std::vector<UINT> seen;
  // Only records and returns std::nullopt, so the painting itself stays with the default
  // procedure.
  WindowHandler handler = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_PAINT || message == WM_NCPAINT) seen.push_back(message);
    return std::nullopt;
  };
  HWND window = CreateScriptedWindow(&handler, L"OrvaScripted", L"Paints", WS_POPUP);
  // Runs the messages left from creation, whose paints would otherwise be counted with the ones
  // asked for below.
  orva::test::PumpWindowMessages();
  seen.clear();
  RECT part{10, 10, 20, 20};
  InvalidateRect(window, &part, TRUE);
  InvalidateRect(window, nullptr, TRUE);
  // RDW_FRAME adds the non-client area to what needs painting; the two calls before it touch the
  // client area only. Without it no WM_NCPAINT would be expected.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  // The small rectangle has been merged with the whole client area. This popup has no frame, so
  // its client area is the full 300 pixels wide. The region must be read before the queue runs,
  // since painting empties it.
  EXPECT_EQ(update.right, 300);
  orva::test::PumpWindowMessages();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCPAINT, WM_PAINT}));
  // The default procedure validated what WM_PAINT did not paint.
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));

  seen.clear();
  InvalidateRect(window, &part, FALSE);
  // UpdateWindow delivers the paint at once, without the queue being pumped. The frame was not
  // invalidated this time, so WM_PAINT comes alone.
  UpdateWindow(window);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_PAINT}));
  EXPECT_FALSE(InvalidateRect(reinterpret_cast<HWND>(0x1234), nullptr, TRUE));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  DestroyWindow(window);
}

TEST_F(NonClientTest, OffScreenTheScreenIsOneFixedMonitor) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, 1920);
  MONITORINFO info;
  // The point lies outside the 1920 by 1080 screen: asked for the nearest, the call falls back to
  // the one monitor, and with MONITOR_DEFAULTTONULL below it gives none.
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONEAREST), &info));
  EXPECT_EQ(info.rcMonitor.bottom, 1080);
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_EQ(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(7), &info));
}

TEST_F(NonClientTest, SystemMenusMadeAfterTheProgramGivesItsTextsShowThem) {
  WindowHandler nothing;
  // Taken before the text is changed, to show that a menu already made is left alone.
  HMENU before = GetSystemMenu(CreateScriptedWindow(&nothing), FALSE);
  orva::win::SetSystemMenuText(SC_CLOSE, L"关闭");
  // An id that belongs to no item must change nothing; the count at the end is still 7.
  orva::win::SetSystemMenuText(0, L"not an item");
  HMENU after = GetSystemMenu(CreateScriptedWindow(&nothing), FALSE);
  // Restores the shared text for later tests. As "after" still shows the other text below, a menu
  // holds its own copy from the time it is made.
  orva::win::SetSystemMenuText(SC_CLOSE, L"Close");
  wchar_t text[32] = {};
  GetMenuString(after, SC_CLOSE, text, 32, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"关闭");
  GetMenuString(after, SC_MOVE, text, 32, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"Move") << "an item the program gave no text keeps its own";
  GetMenuString(before, SC_CLOSE, text, 32, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"Close");
  EXPECT_EQ(GetMenuItemCount(after), 7);
}

TEST_F(NonClientTest, TheSystemMenuHasTheStandardItemsAndMenusChangeByCommandOrPosition) {
  WindowHandler nothing;
  HWND window = CreateScriptedWindow(&nothing);
  HMENU menu = GetSystemMenu(window, FALSE);
  ASSERT_NE(menu, nullptr);
  // A window has one system menu: asking again gives the same handle, so changes made through it
  // last.
  EXPECT_EQ(GetSystemMenu(window, FALSE), menu);
  EXPECT_EQ(GetMenuItemCount(menu), 7);
  EXPECT_EQ(GetMenuItemID(menu, 6), SC_CLOSE);
  // The answer is the state before the call, so the first reports enabled and the second grayed.
  // An id not in the menu gives -1.
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(menu, 0x4242, MF_ENABLED), static_cast<DWORD>(-1));
  EXPECT_TRUE(DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND));
  // Positions count what is left: after SC_SIZE is deleted, taking position 0 leaves 5 of the 7
  // items and moves SC_MOVE to the front.
  EXPECT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(GetMenuItemID(menu, 0), SC_MOVE);

  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 7, L"Seven");
  // With MF_POPUP the id argument carries the handle of the submenu, and the bar becomes its
  // owner: destroying the bar destroys the popup too.
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"File");
  EXPECT_TRUE(SetMenu(window, bar));
  EXPECT_EQ(GetMenu(window), bar);
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_EQ(GetMenuItemCount(popup), -1);  // went with its bar
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
  EXPECT_FALSE(AppendMenu(popup, MF_STRING, 1, L"x"));
  DestroyWindow(window);
}

// Posts what a display posts for the pointer, and runs the queue.
void Point(HWND window, orva::win::EPointerEvent kind, POINT screen) {
  // The kind travels in wParam and the packed screen position in lParam. The queue is run at once,
  // so the window has handled the event when this returns.
  PostMessage(window, orva::win::WM_ORVA_POINTER, kind, orva::win::PackScreenPoint(screen));
  orva::test::PumpWindowMessages();
}

TEST_F(NonClientTest, PointerEventsBecomeNonClientOrClientMessagesWithTrackingAndCapture) {
  std::vector<std::pair<UINT, WPARAM>> seen;
  HWND frame = nullptr;
  WindowHandler handler = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (auto answer = FramedCalcSize(message, wParam, lParam)) return answer;
    // Hit tests and other side messages are left out, since the lists below are compared whole.
    bool mouse = (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP) ||
                 (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDOWN) || message == WM_NCMOUSELEAVE ||
                 message == WM_NCMOUSEHOVER || message == WM_MOUSELEAVE;
    if (mouse) seen.emplace_back(message, wParam);
    // A tracking request is used up by the message it asks for, so it is made again on each
    // non-client move. One millisecond of hover time keeps the test short.
    if (message == WM_NCMOUSEMOVE) {
      TRACKMOUSEEVENT track;
      track.dwFlags = TME_LEAVE | TME_HOVER | TME_NONCLIENT;
      track.hwndTrack = window;
      track.dwHoverTime = 1;
      TrackMouseEvent(&track);
    }
    // An answer of 0 keeps the press from the default procedure, whose move loop would hold the
    // thread inside Point until the button came up.
    if (message == WM_NCLBUTTONDOWN) return 0;  // no move loop here
    return std::nullopt;
  };
  frame = CreateScriptedWindow(&handler, L"OrvaScripted", L"Pointer", WS_OVERLAPPEDWINDOW);
  orva::test::PumpWindowMessages();
  seen.clear();

  Point(frame, orva::win::kPointerMove, POINT{100, 30});  // caption
  // The hover depends on time passing and not on an event, so the queue is pumped until it
  // appears.
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    return std::find(seen.begin(), seen.end(), std::pair<UINT, WPARAM>{WM_NCMOUSEHOVER, 0}) != seen.end();
  }));
  EXPECT_EQ(seen.front(), (std::pair<UINT, WPARAM>{WM_NCMOUSEMOVE, static_cast<WPARAM>(HTCAPTION)}));
  seen.clear();
  Point(frame, orva::win::kPointerLeftDown, POINT{100, 30});
  Point(frame, orva::win::kPointerMove, POINT{100, 100});  // into the client area: the caption is left
  // The press on the caption carries the hit code, while the move carries MK_LBUTTON because the
  // button is still down. The leave was asked for on the earlier move, together with the hover,
  // and still comes after the hover has been delivered.
  std::vector<std::pair<UINT, WPARAM>> expected = {{WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION)},
                                                   {WM_MOUSEMOVE, MK_LBUTTON},
                                                   {WM_NCMOUSELEAVE, 0}};
  EXPECT_EQ(seen, expected);
  // The high bit means the key is down now.
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0x8000);

  // With the capture every event is a client message of the capturing window.
  seen.clear();
  SetCapture(frame);
  Point(frame, orva::win::kPointerLeftUp, POINT{100, 30});
  // The point lies on the caption, where the release would be a non-client message without the
  // capture. Its wParam is 0 as no button remains down.
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_LBUTTONUP, 0}}));
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  POINT cursor{};
  GetCursorPos(&cursor);
  // The cursor position is that of the last pointer event handled.
  EXPECT_EQ(cursor.x, 100);
  DestroyWindow(frame);
}

// A window that asks to hear the pointer leave and later, on another move, to hear it rest (a control with a
// tooltip) must still hear it leave: a later request adds to the earlier one.
TEST_F(NonClientTest, ALaterTrackingRequestAddsToTheEarlierSoTheLeaveStillComes) {
  struct SCase {
    const char* what;
    DWORD first;
    DWORD second;
  } cases[] = {
      {"leave, then hover", TME_LEAVE, TME_HOVER},
      {"hover, then leave", TME_HOVER, TME_LEAVE},
      {"leave twice", TME_LEAVE, TME_LEAVE},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    int moves = 0;
    int leaves = 0;
    WindowHandler handler = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (auto answer = FramedCalcSize(message, wParam, lParam)) return answer;
      if (message == WM_MOUSELEAVE) ++leaves;
      if (message != WM_MOUSEMOVE) return std::nullopt;
      TRACKMOUSEEVENT track;
      // Counts the move and picks the request in one step: the first move uses the first flags,
      // every later one the second.
      track.dwFlags = ++moves == 1 ? c.first : c.second;
      track.hwndTrack = window;
      // Ten seconds, so no hover falls due while the test runs.
      track.dwHoverTime = 10000;
      TrackMouseEvent(&track);
      return std::nullopt;
    };
    HWND frame = CreateScriptedWindow(&handler, L"OrvaScripted", L"Tracked", WS_OVERLAPPEDWINDOW);
    orva::test::PumpWindowMessages();
    Point(frame, orva::win::kPointerMove, POINT{100, 100});
    Point(frame, orva::win::kPointerMove, POINT{110, 100});
    ASSERT_EQ(moves, 2);
    TRACKMOUSEEVENT query;
    // TME_QUERY starts no tracking; it fills the structure with the request in force, which must
    // still hold the leave whichever order was used.
    query.dwFlags = TME_QUERY;
    query.hwndTrack = frame;
    TrackMouseEvent(&query);
    EXPECT_EQ(query.dwFlags & TME_LEAVE, TME_LEAVE);
    Point(frame, orva::win::kPointerMove, POINT{100, 30});  // onto the caption: the client area is left
    // One leave in every case, also when it was asked for twice.
    EXPECT_EQ(leaves, 1);
    DestroyWindow(frame);
    // Empties the queue so that nothing from this window reaches the next case.
    orva::test::PumpWindowMessages();
  }
}

TEST_F(NonClientTest, DefaultHandlingMaximisesOnCaptionDoubleClickAndClosesTheTopLevelWindowOnAltF4InAChild) {
  MINMAXINFO asked{};
  WindowHandler handler = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (auto answer = FramedCalcSize(message, wParam, lParam)) return answer;
    // lParam points to the limits the window manager code will use, so changing them in place is
    // the answer; returning std::nullopt afterwards does not undo it.
    if (message == WM_GETMINMAXINFO) {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMaxSize.x = 1000;
      asked = *limits;
    }
    return std::nullopt;
  };
  HWND frame = CreateScriptedWindow(&handler, L"OrvaScripted", L"Zoom", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Point(frame, orva::win::kPointerLeftDouble, POINT{100, 30});
  EXPECT_TRUE(IsZoomed(frame));
  RECT rect{};
  GetWindowRect(frame, &rect);
  // The handler limited the width to 1000 and left the height alone, which therefore stays at the
  // screen's 1080.
  EXPECT_EQ(rect.right - rect.left, 1000);  // the answer to WM_GETMINMAXINFO holds
  EXPECT_EQ(rect.bottom - rect.top, 1080);
  // The maximised window no longer has its caption at y 20 to 50, so the second double click is
  // made higher up, at y 10 instead of 30.
  Point(frame, orva::win::kPointerLeftDouble, POINT{100, 10});
  EXPECT_FALSE(IsZoomed(frame));
  GetWindowRect(frame, &rect);
  EXPECT_EQ(rect.right - rect.left, 300);
  WindowHandler plain = [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return std::nullopt; };
  HWND child = CreateScriptedWindow(&plain, L"OrvaScripted", L"", WS_CHILD | WS_VISIBLE, frame);
  // 0x73 is the code of F4, and bit 29 of lParam says that Alt is held. The child handles nothing,
  // so the default procedure must carry the close up to the frame.
  PostMessage(child, WM_SYSKEYDOWN, 0x73, 1 << 29);
  orva::test::PumpWindowMessages();
  // The frame is destroyed by the close itself, and its child with it, so nothing is left to clean
  // up.
  EXPECT_FALSE(IsWindow(frame));
}

}  // namespace
