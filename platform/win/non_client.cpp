/*
 * Turns a screen point into a hit code by comparing it with the window's outer and client
 * rectangles, and turns a caption or sizing code into a drag. The drag runs a nested message loop
 * that ends on button release, Escape, a quit message, lost capture or the window's destruction.
 * The system menu is tracked synchronously, and its chosen command goes back to the window as
 * WM_SYSCOMMAND.
 */
#include "platform/win/non_client.h"

#include <algorithm>

#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"

namespace orva::win {

namespace {

inline constexpr UINT WM_ENTERSIZEMOVE = 0x0231;

// Which edges a sizing hit code drags: left, top, right, bottom.
struct SEdges {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
};

// Codes that size nothing give no edges, which is how RunMoveSizeLoop recognises a hit it has to
// ignore.
SEdges EdgesOf(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
      return {true, false, false, false};
    case HTRIGHT:
      return {false, false, true, false};
    case HTTOP:
      return {false, true, false, false};
    case HTBOTTOM:
      return {false, false, false, true};
    case HTTOPLEFT:
      return {true, true, false, false};
    case HTTOPRIGHT:
      return {false, true, true, false};
    case HTBOTTOMLEFT:
      return {true, false, false, true};
    case HTBOTTOMRIGHT:
      return {false, false, true, true};
    default:
      return {};
  }
}

// The edge opposite the dragged one stays put when a limit applies. With left 100, right 500, a
// minimum width of 200 and HTLEFT dragged by 350, left becomes 450, the width of 50 is raised to
// 200, and left ends at 300 with right still 500.
RECT Dragged(const RECT& start, LRESULT hit, POINT delta, const MINMAXINFO& limits) {
  if (hit == HTCAPTION) {
    return RECT{start.left + delta.x, start.top + delta.y, start.right + delta.x, start.bottom + delta.y};
  }
  SEdges edges = EdgesOf(hit);
  RECT r = start;
  if (edges.left) r.left += delta.x;
  if (edges.right) r.right += delta.x;
  if (edges.top) r.top += delta.y;
  if (edges.bottom) r.bottom += delta.y;
  // std::clamp requires each minimum to be no larger than its maximum. Both axes are clamped even
  // when one is dragged, so a start height outside the limits is corrected by a purely horizontal
  // drag too.
  LONG width = std::clamp<LONG>(r.right - r.left, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
  LONG height = std::clamp<LONG>(r.bottom - r.top, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
  if (edges.left) r.left = r.right - width; else r.right = r.left + width;
  if (edges.top) r.top = r.bottom - height; else r.bottom = r.top + height;
  return r;
}

}  // namespace

LRESULT DefaultHitTest(HWND window, POINT screen) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  RECT rect;
  if (!record || !GetWindowRect(window, &rect)) return HTNOWHERE;
  // The record's client rectangle is relative to the window's corner, so the point is brought into
  // the same coordinates first.
  POINT at{screen.x - rect.left, screen.y - rect.top};
  LONG width = rect.right - rect.left;
  LONG height = rect.bottom - rect.top;
  if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) return HTNOWHERE;
  const RECT& client = record->client;
  if (at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom) return HTCLIENT;
  if (record->style & WS_THICKFRAME) {
    // The side borders are as wide as the frame's left border; the top one is as high.
    LONG border = std::max<LONG>(client.left, 1);
    bool left = at.x < border;
    bool right = at.x >= width - border;
    bool top = at.y < border;
    bool bottom = at.y >= client.bottom;
    // Corners come before sides, since a corner point satisfies both side tests. With a border of
    // 8 and a width of 400, the point (395, 3) is both right and top and gives HTTOPRIGHT.
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  // Reached without a sizing frame, or for a point inside its borders, such as the caption.
  return at.y < client.top ? HTCAPTION : HTBORDER;
}

void RunMoveSizeLoop(HWND window, LRESULT hit, POINT screen) {
  if (IsZoomed(window) || (hit != HTCAPTION && EdgesOf(hit).left == false && EdgesOf(hit).right == false &&
                           EdgesOf(hit).top == false && EdgesOf(hit).bottom == false)) {
    return;
  }
  // As the system's own loop, the drag follows the pointer from where it is now and only while the button is
  // held: a window that asks for the loop from its own click, with no point (a zoom view dragged by its picture),
  // after the button came up, would otherwise follow the next pointer move from the screen's corner.
  if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
  GetCursorPos(&screen);
  RECT start;
  GetWindowRect(window, &start);
  // Read once, so the limits stay fixed for the whole drag.
  MINMAXINFO limits = MinMaxInfoOf(window);
  SendMessage(window, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(window);
  MSG msg;
  // Handlers run inside this loop and may destroy the window or move the capture, so both are
  // checked again before the next message.
  for (bool dragging = true; dragging && IsWindow(window) && GetCapture() == window;) {
    // The quit message taken here is posted again, so that the loop outside also gets to see it.
    if (GetMessage(&msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    bool mine = msg.hwnd == window;
    if (mine && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)) {
      POINT now = msg.pt;
      // Always computed from the start rectangle, not the last one: a pointer that went past a
      // size limit must come back to where the limit began before the edge moves again.
      RECT r = Dragged(start, hit, POINT{now.x - screen.x, now.y - screen.y}, limits);
      SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      // The release places the window a last time before the loop ends.
      dragging = msg.message == WM_MOUSEMOVE;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == 0x1B) {
      // Escape counts whichever window the key is addressed to, and puts the start rectangle back.
      SetWindowPos(window, nullptr, start.left, start.top, start.right - start.left, start.bottom - start.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      dragging = false;
    } else {
      // The loop takes messages for the thread's other windows as well, and they keep working
      // through this dispatch.
      DispatchMessage(&msg);
    }
  }
  // Capture that has passed to another window is left alone.
  if (GetCapture() == window) ReleaseCapture();
  SendMessage(window, WM_EXITSIZEMOVE, 0, 0);
}

void ShowSystemMenu(HWND window, POINT screen) {
  HMENU menu = GetSystemMenu(window, FALSE);
  bool zoomed = IsZoomed(window) != FALSE;
  // A maximized window can be restored but not moved, sized or maximized again; otherwise the
  // reverse holds.
  EnableMenuItem(menu, static_cast<UINT>(SC_RESTORE), zoomed ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, static_cast<UINT>(SC_MAXIMIZE), zoomed ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(menu, static_cast<UINT>(SC_MOVE), zoomed ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(menu, static_cast<UINT>(SC_SIZE), zoomed ? MF_GRAYED : MF_ENABLED);
  UINT command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window, nullptr));
  // Zero means the menu was dismissed without a choice. The window may also have been destroyed
  // while the menu was open.
  if (command && IsWindow(window)) SendMessage(window, WM_SYSCOMMAND, command, PackScreenPoint(screen));
}

}  // namespace orva::win
