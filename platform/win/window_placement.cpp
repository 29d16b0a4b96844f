/*
 * Shows, places, enables and activates windows by changing their records in the window table, then
 * telling the window by message and the display by call. ShowWindow settles state and visibility
 * and hands a new rectangle to SetWindowPos, which also serves MoveWindow and places reported by
 * the display. Records held here are copies, and a message handler can move or destroy the window,
 * so SetWindowPos reads its record again on the way. Child rectangles are relative to the parent's
 * client area.
 */
#include "platform/win/window_placement.h"

#include <algorithm>

#include "platform/win/display.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/office_windows.h"
#include "platform/win/pointer_input.h"
#include "platform/win/thread_queue.h"
#include "platform/win/screen.h"
#include "platform/win/window_access.h"
#include "platform/win/window_update.h"

using orva::win::CWindowTable;
using orva::win::SWindowRecord;

namespace {

// When changesState is false, state is ignored and the window keeps the bits it has: SW_SHOW on a
// maximised window leaves it maximised.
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
      // A minimised window still counts as visible: it keeps WS_VISIBLE and carries WS_MINIMIZE
      // beside it.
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

// Width goes in the low word and height in the high one: 10,20 to 210,120 packs 200 and 100. Each
// keeps just its low 16 bits.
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
  // Only a real change is announced, so hiding a hidden window sends nothing. The style bit is
  // already new when WM_SHOWWINDOW arrives, while the display follows after the handler has run.
  if (wasVisible != visible) {
    SendMessage(window, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    orva::win::UpdateListing(window);
    orva::win::CurrentDisplay().Show(window, visible);
    if (visible) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return wasVisible;
}

RECT ClientOffsetRect(const SWindowRecord& record) { return record.client; }

// The window rectangle a state change puts a top-level window at.
std::optional<RECT> PlaceForState(HWND window, const SWindowRecord& record, DWORD state) {
  if (!record.IsTopLevel()) return std::nullopt;
  if (state == WS_MAXIMIZE) {
    MINMAXINFO limits = orva::win::MinMaxInfoOf(window);
    return RECT{limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxPosition.x + limits.ptMaxSize.x,
                limits.ptMaxPosition.y + limits.ptMaxSize.y};
  }
  // The record is the copy from before the bits changed, so it still tells that the window was
  // minimised or maximised. A normalRect without width counts as none saved.
  if (state == 0 && (record.style & (WS_MAXIMIZE | WS_MINIMIZE)) && record.normalRect.right > record.normalRect.left) {
    return record.normalRect;
  }
  return std::nullopt;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

BOOL ShowWindow(HWND window, int command) {
  if (IsOfficeWindowHandle(window)) return orva::win::OfficeShowWindow(window, command);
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
  bool stateChanges = change->changesState && previousState != change->state;
  // Worked out before the bits change, so a WM_GETMINMAXINFO handler still sees the old state.
  std::optional<RECT> place = stateChanges ? PlaceForState(window, *record, change->state) : std::nullopt;
  if (stateChanges) {
    CWindowTable::Instance().Update(window, [&](SWindowRecord& r) {
      // Saved only on leaving the normal state. A window at 100,100 to 500,400 that is maximised
      // and then minimised keeps that rectangle for the restore, where saving each time would
      // overwrite it with the maximised one.
      if (previousState == 0) r.normalRect = r.rect;
      r.style = (r.style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | change->state;
    });
  }
  bool wasVisible = ApplyVisibility(window, change->visible);
  if (stateChanges && record->IsTopLevel()) orva::win::CurrentDisplay().ShowState(window, change->state);
  if (place && !SameRect(*place, record->rect)) {
    // The move reports WM_SIZE with the new state's kind.
    SetWindowPos(window, nullptr, place->left, place->top, place->right - place->left, place->bottom - place->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (stateChanges) {
    // Without a move no WM_WINDOWPOSCHANGED goes out, so the new state is told here: for a
    // minimise, a child, or a maximise onto the rectangle it already has. The size is that of the
    // client area on entry.
    SendMessage(window, WM_SIZE, SizeKind(change->state), ClientSize(ClientOffsetRect(*record)));
  }
  if (change->activates && record->IsTopLevel()) {
    CWindowTable::Instance().SetForeground(window);
    // The window manager gives a window it maps the keyboard by itself, but not one that says it belongs to another
    // program's window (a picture over the office's show): that one asks for it.
    if (record->officeOwner) orva::win::CurrentDisplay().Activate(window);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  if (IsOfficeWindowHandle(window)) return orva::win::OfficeWindowVisible(window);
  CWindowTable& table = CWindowTable::Instance();
  if (!table.Contains(window)) {
    // A window of another process is judged by its directory entry alone, which has no parent to
    // follow.
    std::optional<orva::win::SDirectoryEntry> entry = orva::win::ForeignWindow(window);
    return entry && entry->visible ? TRUE : FALSE;
  }
  // Each ancestor must be shown as well: a button with WS_VISIBLE in a hidden dialog answers
  // FALSE. A parent of HWND_MESSAGE ends the walk like no parent at all.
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
  // Equal values mean a real change: a disabled window (true) being enabled (true), or an enabled
  // one (false) being disabled (false). Otherwise no WM_ENABLE is sent.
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
  // The handler of WM_WINDOWPOSCHANGING may rewrite this structure, so the rectangle, order and
  // show or hide steps below read position rather than the arguments. SWP_FRAMECHANGED and
  // SWP_NOACTIVATE are taken from the caller's flags.
  WINDOWPOS position{window, insertAfter, x, y, width, height, flags};
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessage(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
  }
  // The four special values are not windows to look up. HWND_TOP is null, so a null insertAfter
  // means the front.
  bool placedAfterWindow = !(position.flags & SWP_NOZORDER) && position.hwndInsertAfter != HWND_TOP &&
                           position.hwndInsertAfter != HWND_BOTTOM && position.hwndInsertAfter != HWND_TOPMOST &&
                           position.hwndInsertAfter != HWND_NOTOPMOST;
  std::optional<SWindowRecord> neighbour =
      placedAfterWindow ? table.Find(position.hwndInsertAfter) : std::optional<SWindowRecord>{};
  RECT before = record->rect;
  table.Update(window, [&](SWindowRecord& r) {
    // Measured before the corner moves: a window from 100 to 300 moved to 50 with SWP_NOSIZE ends
    // at 250, where measuring afterwards would stretch it to 300.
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
    orva::win::CurrentDisplay().Restack(window);
  }
  // Hiding comes before the display is told the new place, so the window is not seen jumping
  // there.
  if (position.flags & SWP_HIDEWINDOW) ApplyVisibility(window, false);
  std::optional<SWindowRecord> after = table.Find(window);
  if (!after) {
    return TRUE;  // destroyed by its own notifications
  }
  bool resized = after->rect.right - after->rect.left != before.right - before.left ||
                 after->rect.bottom - after->rect.top != before.bottom - before.top;
  if (resized || (flags & SWP_FRAMECHANGED)) {
    RECT oldClient = after->client;
    orva::win::RecalcClientArea(window);
    after = table.Find(window);
    if (!after) return TRUE;
    if (!SameRect(oldClient, after->client)) {
      // Children are held relative to the client area: when it shifts inside the window, their
      // records stay the same but their place on the screen does not.
      for (HWND child : table.ChildrenOf(window)) orva::win::CurrentDisplay().Place(child);
    }
  }
  if (!SameRect(after->rect, before) || (flags & SWP_FRAMECHANGED)) {
    orva::win::CurrentDisplay().Place(window);
    if (resized || (flags & SWP_FRAMECHANGED)) {
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
  }
  // Shown where it goes: a window manager places a window where it first
  // shows, and would take a move right after for a move of its own.
  if (position.flags & SWP_SHOWWINDOW) {
    ApplyVisibility(window, true);
    after = table.Find(window);
    if (!after) return TRUE;
  }
  // The notice says what really changed: a MoveWindow that gives a new width at the old corner
  // gains SWP_NOMOVE but not SWP_NOSIZE.
  if (after->rect.left == before.left && after->rect.top == before.top) {
    position.flags |= SWP_NOMOVE;
  }
  if (after->rect.right - after->rect.left == before.right - before.left &&
      after->rect.bottom - after->rect.top == before.bottom - before.top) {
    position.flags |= SWP_NOSIZE;
  }
  // With SWP_NOMOVE or SWP_NOSIZE the caller's numbers may be anything, so the handler gets the
  // rectangle the window really has.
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

// SWP_NOZORDER makes the null insertAfter count for nothing, instead of raising the window to the
// front. Repainting is settled by SetWindowPos, whatever the last argument says.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  if (IsOfficeWindowHandle(window)) return orva::win::OfficeMoveWindow(window, x, y, width, height);
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (IsOfficeWindowHandle(window)) return orva::win::OfficeWindowRect(window, rect);
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record || !rect) {
    return FALSE;
  }
  *rect = record->rect;
  // Children keep their place relative to the parent's client area.
  CWindowTable& table = CWindowTable::Instance();
  // A child at 10,10 in a parent at 100,100 whose client area starts at 4,24 comes out at 114,134.
  // Each outer level adds its own offset in turn.
  for (HWND parent = record->parent; parent && parent != HWND_MESSAGE;) {
    std::optional<SWindowRecord> outer = table.Find(parent);
    if (!outer) {
      break;
    }
    LONG dx = outer->rect.left + outer->client.left;
    LONG dy = outer->rect.top + outer->client.top;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    parent = outer->parent;
  }
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (IsOfficeWindowHandle(window)) {
    RECT outer{};
    if (!rect || !orva::win::OfficeWindowRect(window, &outer)) return FALSE;
    *rect = RECT{0, 0, outer.right - outer.left, outer.bottom - outer.top};
    return TRUE;
  }
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record || !rect) {
    return FALSE;
  }
  *rect = RECT{0, 0, record->client.right - record->client.left, record->client.bottom - record->client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  RECT rect;
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!point || !record || !GetWindowRect(window, &rect)) {
    return FALSE;
  }
  // The client offset is relative to the window: with the window at 100,100 and its client area at
  // 4,24, point 0,0 becomes 104,124.
  point->x += rect.left + record->client.left;
  point->y += rect.top + record->client.top;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  RECT rect;
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!point || !record || !GetWindowRect(window, &rect)) {
    return FALSE;
  }
  // Takes away what ClientToScreen adds, so 104,124 in that example goes back to 0,0.
  point->x -= rect.left + record->client.left;
  point->y -= rect.top + record->client.top;
  return TRUE;
}

BOOL SetForegroundWindow(HWND window) {
  if (IsOfficeWindowHandle(window)) return orva::win::OfficeSetForeground(window);
  if (CWindowTable::Instance().Contains(window)) {
    HWND topLevel = CWindowTable::Instance().TopLevelOf(window);
    // A window a modal box of its own has disabled hands the activation to
    // that box, as a click on it does: the box keeps the keyboard and stays in front.
    if (!IsWindowEnabled(topLevel)) {
      const HWND popup = GetLastActivePopup(topLevel);
      // GetLastActivePopup answers the window itself when it owns nothing shown; then, or when the
      // popup is disabled too, the disabled window is activated after all.
      if (popup != topLevel && IsWindowEnabled(popup)) topLevel = popup;
    }
    CWindowTable::Instance().SetForeground(topLevel);
    orva::win::CurrentDisplay().Activate(topLevel);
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
  // Set before the messages, so GetFocus inside a WM_KILLFOCUS handler already gives the new
  // window. The loser is told before the winner.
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
  if (IsOfficeWindowHandle(window)) return orva::win::OfficeLastActivePopup(window);
  CWindowTable& table = CWindowTable::Instance();
  if (!table.Contains(window)) {
    if (!orva::win::ForeignWindow(window)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    return window;
  }
  std::vector<HWND> owned = table.OwnedBy(window);
  // Front-to-back order decides, not the last activation: with B, the window, then A on screen and
  // both owned, B is the answer.
  for (HWND candidate : table.ChildrenOf(nullptr)) {  // front first
    if (std::find(owned.begin(), owned.end(), candidate) != owned.end() && IsWindowVisible(candidate)) {
      return candidate;
    }
  }
  return window;
}

namespace orva::win {

namespace {
// Set while SetWindowPos applies a place the display reported. One per thread, so a move made by
// another thread at the same time does not look like a followed one.
thread_local HWND t_followingDisplayPlace = nullptr;
}  // namespace

void RecalcClientArea(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record) return;
  NCCALCSIZE_PARAMS params;
  params.rgrc[0] = record->rect;
  params.rgrc[1] = record->rect;
  params.rgrc[2] = record->client;
  SendMessage(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  const RECT& answer = params.rgrc[0];
  // Made relative to the window: at 100,100 to 500,400 an answer of 104,124 to 496,396 is stored
  // as 4,24 to 396,296.
  RECT client{answer.left - record->rect.left, answer.top - record->rect.top, answer.right - record->rect.left,
              answer.bottom - record->rect.top};
  // A frame wider than the window would turn the area inside out; left 4 and right -2 become an
  // empty width at 4.
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
  CWindowTable::Instance().Update(window, [&](SWindowRecord& r) { r.client = client; });
}

MINMAXINFO MinMaxInfoOf(HWND window) {
  MINMAXINFO limits;
  MONITORINFO monitor;
  GetMonitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  limits.ptMaxPosition = POINT{monitor.rcWork.left, monitor.rcWork.top};
  limits.ptMaxSize = POINT{monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
  limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  limits.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  // Sent once the defaults are in, so the window changes just the ones it cares about and the rest
  // hold.
  SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  return limits;
}

void FollowDisplayPlace(HWND window, WPARAM position, LPARAM size) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return;
  const POINT at = UnpackScreenPoint(static_cast<LPARAM>(position));
  RECT reported{at.x, at.y, at.x + LOWORD(static_cast<uintptr_t>(size)), at.y + HIWORD(static_cast<uintptr_t>(size))};
  // The notice may have waited in the queue while the window moved on (the program's own move after it, or a
  // later move of the window manager's): the display's latest report is where the window is now, and following
  // an older one would put it back where it no longer is.
  CurrentDisplay().LastReportedPlace(window, reported);
  // A report that merely echoes the program's own move matches the record and stops here, so the
  // two do not answer each other without end.
  if (!SameRect(reported, rect)) {
    // The window manager may have placed the window again since this report (restoring it from maximised, then
    // giving it the size asked for): asking it for the reported place now would undo that later place.
    t_followingDisplayPlace = window;
    SetWindowPos(window, nullptr, reported.left, reported.top, reported.right - reported.left,
                 reported.bottom - reported.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The mark covers the whole call, including the handlers of the messages it sends.
    t_followingDisplayPlace = nullptr;
  }
}

void FollowDisplayRestore(HWND window) {
  if (!IsZoomed(window)) return;
  CWindowTable::Instance().Update(window, [](SWindowRecord& record) { record.style &= ~WS_MAXIMIZE; });
  // The answer to WM_NCCALCSIZE may depend on WS_MAXIMIZE, so it is asked again once the bit is
  // gone.
  RecalcClientArea(window);
  RECT client{};
  GetClientRect(window, &client);
  SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The null test matters: between moves the mark is null and would match a null window.
bool FollowingDisplayPlace(HWND window) { return window != nullptr && t_followingDisplayPlace == window; }

}  // namespace orva::win
