#include "platform/win/window_placement.h"

#include <algorithm>

#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread_queue.h"
#include "platform/win/window_access.h"

using orva::win::CWindowTable;
using orva::win::SWindowRecord;

namespace {

struct SShowChange {
  bool visible;
  bool changesState;  // whether the minimised/maximised bits are set by the command
  DWORD state;        // WS_MINIMIZE, WS_MAXIMIZE or 0 when changesState
  bool activates;
};

std::optional<SShowChange> ShowChangeFor(int command) {
  switch (command) {
    case SW_HIDE:
      return SShowChange{false, false, 0, false};
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      return SShowChange{true, true, 0, true};
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      return SShowChange{true, true, WS_MINIMIZE, false};
    case SW_SHOWMAXIMIZED:
      return SShowChange{true, true, WS_MAXIMIZE, true};
    case SW_SHOW:
      return SShowChange{true, false, 0, true};
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      return SShowChange{true, false, 0, false};
    default:
      return std::nullopt;
  }
}

WPARAM SizeKind(DWORD style) {
  return (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

LPARAM ClientSize(const RECT& rect) {
  return MAKELPARAM(static_cast<WORD>(rect.right - rect.left), static_cast<WORD>(rect.bottom - rect.top));
}

// Sets or clears WS_VISIBLE and tells the window when that changed.
bool ApplyVisibility(HWND window, bool visible) {
  bool wasVisible = false;
  CWindowTable::Instance().Update(window, [&](SWindowRecord& record) {
    wasVisible = (record.style & WS_VISIBLE) != 0;
    record.style = visible ? (record.style | WS_VISIBLE) : (record.style & ~WS_VISIBLE);
  });
  if (wasVisible != visible) {
    SendMessage(window, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    orva::win::UpdateListing(window);
  }
  return wasVisible;
}

}  // namespace

BOOL ShowWindow(HWND window, int command) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) {
    return FALSE;
  }
  std::optional<SShowChange> change = ShowChangeFor(command);
  if (!change) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD previousState = record->style & (WS_MINIMIZE | WS_MAXIMIZE);
  if (change->changesState && previousState != change->state) {
    CWindowTable::Instance().Update(window, [&](SWindowRecord& r) {
      r.style = (r.style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | change->state;
    });
  }
  bool wasVisible = ApplyVisibility(window, change->visible);
  if (change->changesState && previousState != change->state) {
    SendMessage(window, WM_SIZE, SizeKind(change->state), ClientSize(record->rect));
  }
  if (change->activates && record->IsTopLevel()) {
    CWindowTable::Instance().SetForeground(window);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  CWindowTable& table = CWindowTable::Instance();
  if (!table.Contains(window)) {
    std::optional<orva::win::SDirectoryEntry> entry = orva::win::ForeignWindow(window);
    return entry && entry->visible ? TRUE : FALSE;
  }
  for (HWND current = window; current && current != HWND_MESSAGE;) {
    std::optional<SWindowRecord> record = table.Find(current);
    if (!record || !(record->style & WS_VISIBLE)) {
      return FALSE;
    }
    current = record->parent;
  }
  return TRUE;
}

BOOL IsIconic(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  return record && (record->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  return record && (record->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) {
    return FALSE;
  }
  bool wasDisabled = (record->style & WS_DISABLED) != 0;
  CWindowTable::Instance().Update(window, [&](SWindowRecord& r) {
    r.style = enable ? (r.style & ~WS_DISABLED) : (r.style | WS_DISABLED);
  });
  if (wasDisabled == static_cast<bool>(enable)) {
    SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  return record && !(record->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) {
    return FALSE;
  }
  CWindowTable& table = CWindowTable::Instance();
  WINDOWPOS position{window, insertAfter, x, y, width, height, flags};
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessage(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
  }
  bool placedAfterWindow = !(position.flags & SWP_NOZORDER) && position.hwndInsertAfter != HWND_TOP &&
                           position.hwndInsertAfter != HWND_BOTTOM && position.hwndInsertAfter != HWND_TOPMOST &&
                           position.hwndInsertAfter != HWND_NOTOPMOST;
  std::optional<SWindowRecord> neighbour =
      placedAfterWindow ? table.Find(position.hwndInsertAfter) : std::optional<SWindowRecord>{};
  RECT before = record->rect;
  table.Update(window, [&](SWindowRecord& r) {
    int currentWidth = r.rect.right - r.rect.left;
    int currentHeight = r.rect.bottom - r.rect.top;
    if (!(position.flags & SWP_NOMOVE)) {
      r.rect.left = position.x;
      r.rect.top = position.y;
    }
    int newWidth = (position.flags & SWP_NOSIZE) ? currentWidth : position.cx;
    int newHeight = (position.flags & SWP_NOSIZE) ? currentHeight : position.cy;
    r.rect.right = r.rect.left + newWidth;
    r.rect.bottom = r.rect.top + newHeight;
    if (position.flags & SWP_NOZORDER) {
      return;
    }
    // Going behind a window that is not top-most, or asking for NOTOPMOST, leaves the top-most band.
    if (position.hwndInsertAfter == HWND_TOPMOST) {
      r.exStyle |= WS_EX_TOPMOST;
    } else if (position.hwndInsertAfter == HWND_NOTOPMOST || (neighbour && !(neighbour->exStyle & WS_EX_TOPMOST))) {
      r.exStyle &= ~WS_EX_TOPMOST;
    } else if (neighbour) {
      r.exStyle |= WS_EX_TOPMOST;
    }
  });
  if (!(position.flags & SWP_NOZORDER)) {
    table.Restack(window, position.hwndInsertAfter);
  }
  if (position.flags & SWP_SHOWWINDOW) {
    ApplyVisibility(window, true);
  } else if (position.flags & SWP_HIDEWINDOW) {
    ApplyVisibility(window, false);
  }
  std::optional<SWindowRecord> after = table.Find(window);
  if (!after) {
    return TRUE;  // destroyed by its own notifications
  }
  if (after->rect.left == before.left && after->rect.top == before.top) {
    position.flags |= SWP_NOMOVE;
  }
  if (after->rect.right - after->rect.left == before.right - before.left &&
      after->rect.bottom - after->rect.top == before.bottom - before.top) {
    position.flags |= SWP_NOSIZE;
  }
  position.x = after->rect.left;
  position.y = after->rect.top;
  position.cx = after->rect.right - after->rect.left;
  position.cy = after->rect.bottom - after->rect.top;
  SendMessage(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
  if (!(flags & SWP_NOACTIVATE) && !(flags & SWP_HIDEWINDOW) && after->IsTopLevel() &&
      (after->style & WS_VISIBLE)) {
    table.SetForeground(window);
  }
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record || !rect) {
    return FALSE;
  }
  *rect = record->rect;
  // Children keep their place relative to the parent's client area, which starts at the parent's corner.
  CWindowTable& table = CWindowTable::Instance();
  for (HWND parent = record->parent; parent && parent != HWND_MESSAGE;) {
    std::optional<SWindowRecord> outer = table.Find(parent);
    if (!outer) {
      break;
    }
    rect->left += outer->rect.left;
    rect->right += outer->rect.left;
    rect->top += outer->rect.top;
    rect->bottom += outer->rect.top;
    parent = outer->parent;
  }
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record || !rect) {
    return FALSE;
  }
  *rect = RECT{0, 0, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  RECT rect;
  if (!point || !GetWindowRect(window, &rect)) {
    return FALSE;
  }
  point->x += rect.left;
  point->y += rect.top;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  RECT rect;
  if (!point || !GetWindowRect(window, &rect)) {
    return FALSE;
  }
  point->x -= rect.left;
  point->y -= rect.top;
  return TRUE;
}

BOOL SetForegroundWindow(HWND window) {
  if (CWindowTable::Instance().Contains(window)) {
    CWindowTable::Instance().SetForeground(CWindowTable::Instance().TopLevelOf(window));
    return TRUE;
  }
  if (orva::win::ForeignWindow(window)) {
    CWindowTable::Instance().SetForeground(window);
    return TRUE;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

HWND GetForegroundWindow() {
  HWND window = CWindowTable::Instance().Foreground();
  return IsWindow(window) ? window : nullptr;
}

HWND SetFocus(HWND window) {
  CWindowTable& table = CWindowTable::Instance();
  if (window && !orva::win::ChangeableWindow(window)) {
    return nullptr;
  }
  HWND previous = table.Focus();
  if (previous == window) {
    return previous;
  }
  table.SetFocus(window);
  if (previous && table.Contains(previous)) {
    SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  }
  if (window) {
    SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND GetFocus() { return CWindowTable::Instance().Focus(); }

BOOL AttachThreadInput(DWORD attachFrom, DWORD attachTo, BOOL) {
  if (attachFrom == attachTo || !orva::win::CThreadQueue::OfThread(attachFrom) ||
      !orva::win::CThreadQueue::OfThread(attachTo)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

HWND GetLastActivePopup(HWND window) {
  CWindowTable& table = CWindowTable::Instance();
  if (!table.Contains(window)) {
    if (!orva::win::ForeignWindow(window)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    return window;
  }
  std::vector<HWND> owned = table.OwnedBy(window);
  for (HWND candidate : table.ChildrenOf(nullptr)) {  // front first
    if (std::find(owned.begin(), owned.end(), candidate) != owned.end() && IsWindowVisible(candidate)) {
      return candidate;
    }
  }
  return window;
}
