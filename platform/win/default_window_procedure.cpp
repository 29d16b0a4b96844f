// What a window does with the messages its own procedure leaves alone.
#include <algorithm>

#include "platform/win/display.h"
#include "platform/win/gesture_input.h"
#include "platform/win/message_queue.h"
#include "platform/win/non_client.h"
#include "platform/win/pointer_input.h"
#include "platform/win/touch_input.h"
#include "platform/win/window.h"
#include "platform/win/window_access.h"
#include "platform/win/window_icon.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"

namespace {

using orva::win::CWindowTable;
using orva::win::SWindowRecord;

LRESULT StoreText(HWND window, const wchar_t* text) {
  std::wstring value = text ? text : L"";
  bool known = CWindowTable::Instance().Update(window, [&](SWindowRecord& record) { record.text = value; });
  if (known) {
    orva::win::UpdateListing(window);
    orva::win::CurrentDisplay().Retitle(window);
  }
  return known ? TRUE : FALSE;
}

LRESULT CopyTextOut(HWND window, WPARAM capacity, wchar_t* buffer) {
  return GetWindowText(window, buffer, static_cast<int>(std::min<WPARAM>(capacity, 0x7FFFFFFF)));
}

// Alt+F4 closes the window the user sees as the application, even when the
// key reached one of its child windows.
HWND TopLevelOf(HWND window) {
  while (window && IsChildStyle(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE))) && GetParent(window)) {
    window = GetParent(window);
  }
  return window;
}

LRESULT RunSystemCommand(HWND window, WPARAM command) {
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(window, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(window, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      ShowWindow(window, SW_MAXIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(window, SW_RESTORE);
      break;
    default:
      break;
  }
  return 0;
}

// The moved or resized window hears WM_MOVE and WM_SIZE, as the frame code expects.
LRESULT ReportPlacement(HWND window, const WINDOWPOS* position) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record || !position) {
    return 0;
  }
  if (!(position->flags & SWP_NOMOVE)) {
    SendMessage(window, WM_MOVE, 0,
                MAKELPARAM(static_cast<WORD>(record->rect.left), static_cast<WORD>(record->rect.top)));
  }
  if (!(position->flags & SWP_NOSIZE)) {
    WPARAM kind = (record->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                  : (record->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                  : SIZE_RESTORED;
    SendMessage(window, WM_SIZE, kind,
                MAKELPARAM(static_cast<WORD>(record->client.right - record->client.left),
                           static_cast<WORD>(record->client.bottom - record->client.top)));
  }
  return 0;
}

// The size the display reports for a window the user resized there.
LRESULT NonClientButtonDown(HWND window, WPARAM hit, LPARAM point) {
  POINT screen = orva::win::UnpackScreenPoint(point);
  if (hit == HTSYSMENU) {
    orva::win::ShowSystemMenu(window, screen);
  } else {
    orva::win::RunMoveSizeLoop(window, static_cast<LRESULT>(hit), screen);
  }
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TOUCH:
      CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(lParam));
      return 0;
    case WM_GESTURE:
      CloseGestureInfoHandle(reinterpret_cast<HGESTUREINFO>(lParam));
      return 0;
    case WM_NCCREATE:
    case WM_NCACTIVATE:
    case WM_ERASEBKGND:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SETICON:
      return orva::win::ShowWindowIcon(window, wParam, reinterpret_cast<HICON>(lParam));
    case WM_SETTEXT:
      return StoreText(window, reinterpret_cast<const wchar_t*>(lParam));
    case WM_GETTEXT:
      return CopyTextOut(window, wParam, reinterpret_cast<wchar_t*>(lParam));
    case WM_GETTEXTLENGTH:
      return GetWindowTextLength(window);
    case WM_SYSCOMMAND:
      return RunSystemCommand(window, wParam);
    case WM_WINDOWPOSCHANGED:
      return ReportPlacement(window, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_NCHITTEST:
      return orva::win::DefaultHitTest(window, orva::win::UnpackScreenPoint(lParam));
    case WM_NCCALCSIZE:
      return 0;  // no frame of its own: the client area is the whole window
    case WM_PAINT:
      ValidateRect(window, nullptr);
      return 0;
    case WM_NCLBUTTONDOWN:
      return NonClientButtonDown(window, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION) SendMessage(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    case WM_NCRBUTTONDOWN:
      if (wParam == HTCAPTION || wParam == HTSYSMENU) orva::win::ShowSystemMenu(window, orva::win::UnpackScreenPoint(lParam));
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == 0x73) SendMessage(TopLevelOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);  // Alt+F4
      return 0;
    case orva::win::WM_ORVA_DISPLAYRESIZED:
      orva::win::FollowDisplayPlace(window, wParam, lParam);
      return 0;
    case orva::win::WM_ORVA_DISPLAYRESTORED:
      orva::win::FollowDisplayRestore(window);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    default:
      return 0;
  }
}
