// What a window does with the messages its own procedure leaves alone.
#include <algorithm>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_access.h"
#include "platform/win/window_placement.h"

namespace {

using orva::win::CWindowTable;
using orva::win::SWindowRecord;

LRESULT StoreText(HWND window, const wchar_t* text) {
  std::wstring value = text ? text : L"";
  bool known = CWindowTable::Instance().Update(window, [&](SWindowRecord& record) { record.text = value; });
  if (known) {
    orva::win::UpdateListing(window);
  }
  return known ? TRUE : FALSE;
}

LRESULT CopyTextOut(HWND window, WPARAM capacity, wchar_t* buffer) {
  return GetWindowText(window, buffer, static_cast<int>(std::min<WPARAM>(capacity, 0x7FFFFFFF)));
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
                MAKELPARAM(static_cast<WORD>(record->rect.right - record->rect.left),
                           static_cast<WORD>(record->rect.bottom - record->rect.top)));
  }
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
    case WM_NCACTIVATE:
    case WM_ERASEBKGND:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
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
      return HTCLIENT;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    default:
      return 0;
  }
}
