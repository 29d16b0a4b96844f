/*
 * Collects invalid areas in the window records and turns them into paint messages. Invalidate
 * merges an area into the record and posts WM_PAINT if none is outstanding; PrepareToPaint later
 * clears that mark and sends the frame's message, and TakeUpdate hands the area over and resets
 * it. UpdateWindow takes the same path at once by sending instead of posting. RedrawWindow
 * combines these steps for a window and, on request, its descendants.
 */
#include "platform/win/window_update.h"

#include <algorithm>

#include "platform/win/message_queue.h"
#include "platform/win/window_access.h"
#include "platform/win/window_placement.h"

using orva::win::CWindowTable;
using orva::win::SWindowRecord;

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The bounding box of both, so the corners 0,0,10,10 and 90,90,100,100 become 0,0,100,100. An
// empty side is skipped, otherwise an empty rectangle at the origin would stretch every area to
// 0,0.
RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Moves the client area's corner to 0,0, the coordinates in which callers pass their rectangles.
RECT ClientArea(const SWindowRecord& record) {
  return RECT{0, 0, record.client.right - record.client.left, record.client.bottom - record.client.top};
}

RECT Clip(const RECT& r, const RECT& bounds) {
  RECT clipped{std::max(r.left, bounds.left), std::max(r.top, bounds.top), std::min(r.right, bounds.right),
               std::min(r.bottom, bounds.bottom)};
  return IsEmpty(clipped) ? RECT{} : clipped;
}

// Marks the area and the frame; posts the one WM_PAINT that serves them.
bool Invalidate(HWND window, const RECT* rect, bool erase, bool frame) {
  bool post = false;
  // The callback runs under the table's lock, so it only notes that a message is due.
  bool known = CWindowTable::Instance().Update(window, [&](SWindowRecord& record) {
    // A rectangle wholly outside the client area clips to empty and adds nothing, though the erase
    // and frame marks below are still merged.
    RECT area = rect ? Clip(*rect, ClientArea(record)) : ClientArea(record);
    record.updateRect = Union(record.updateRect, area);
    record.erasePending = record.erasePending || erase;
    record.framePending = record.framePending || frame;
    // A pending frame is enough for a message, even with an empty client area. `paintPosted` stays
    // set until PrepareToPaint, which is what holds repeated calls to one message.
    if ((!IsEmpty(record.updateRect) || record.framePending) && !record.paintPosted) {
      record.paintPosted = post = true;
    }
  });
  if (post) PostMessage(window, WM_PAINT, 0, 0);
  return known;
}

// With 0,0,100,50 invalid, validating 0,0,100,40 changes nothing. A pending frame and the posted
// mark are left alone in either case.
void Validate(HWND window, const RECT* rect) {
  CWindowTable::Instance().Update(window, [&](SWindowRecord& record) {
    // Only a validation that covers the invalid area clears it: areas are kept as one rectangle.
    if (!rect || (rect->left <= record.updateRect.left && rect->top <= record.updateRect.top &&
                  rect->right >= record.updateRect.right && rect->bottom >= record.updateRect.bottom)) {
      record.updateRect = RECT{};
      record.erasePending = false;
    }
  });
}

// Visits each child before its own children. The lists are copies and no lock is held during
// `step`, so it may send messages.
void ForEachChild(HWND window, UINT flags, const std::function<void(HWND)>& step) {
  if (!(flags & RDW_ALLCHILDREN)) return;
  for (HWND child : CWindowTable::Instance().ChildrenOf(window)) {
    step(child);
    ForEachChild(child, flags, step);
  }
}

}  // namespace

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!orva::win::ChangeableWindow(window)) return FALSE;
  return Invalidate(window, rect, erase != FALSE, false) ? TRUE : FALSE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  if (!orva::win::ChangeableWindow(window)) return FALSE;
  Validate(window, rect);
  return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) return FALSE;
  if (rect) *rect = record->updateRect;
  return IsEmpty(record->updateRect) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND window) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) return FALSE;
  // A pending frame alone also leads to WM_PAINT, so the procedure can receive one with an empty
  // update area.
  if (!IsEmpty(record->updateRect) || record->framePending) {
    orva::win::PrepareToPaint(window);
    SendMessage(window, WM_PAINT, 0, 0);
  }
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN, UINT flags) {
  if (!orva::win::ChangeableWindow(window)) return FALSE;
  auto apply = [&](HWND target, const RECT* area) {
    if (flags & RDW_INVALIDATE) Invalidate(target, area, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0);
    if (flags & RDW_VALIDATE) {
      Validate(target, area);
      // Validation keeps a pending frame unless RDW_NOFRAME comes with it.
      if (flags & RDW_NOFRAME) CWindowTable::Instance().Update(target, [](SWindowRecord& r) { r.framePending = false; });
    }
  };
  apply(window, rect);
  // `rect` is in the first window's client coordinates and means nothing to a child, so
  // descendants are taken whole.
  ForEachChild(window, flags, [&](HWND child) { apply(child, nullptr); });
  // Painting starts only after the whole tree is marked, parents before their children.
  if (flags & RDW_UPDATENOW) {
    UpdateWindow(window);
    ForEachChild(window, flags, [](HWND child) { UpdateWindow(child); });
  }
  return TRUE;
}

namespace orva::win {

// Both marks are cleared before anything is sent, so an invalidation made while the window paints
// posts a new WM_PAINT instead of counting on the one being handled.
void PrepareToPaint(HWND window) {
  bool frame = false;
  CWindowTable::Instance().Update(window, [&](SWindowRecord& record) {
    frame = record.framePending;
    record.framePending = false;
    record.paintPosted = false;
  });
  // lParam 1: the whole frame, as the drawn captions expect it.
  if (frame) SendMessage(window, WM_NCPAINT, 1, 0);
}

// Reading and resetting share one Update, so an area invalidated by another thread lands either in
// this paint or in the next. For an unknown window `area` and `erase` stay as they were.
bool TakeUpdate(HWND window, RECT& area, bool& erase) {
  bool pending = false;
  CWindowTable::Instance().Update(window, [&](SWindowRecord& record) {
    area = record.updateRect;
    erase = record.erasePending;
    pending = !IsEmpty(area);
    record.updateRect = RECT{};
    record.erasePending = false;
  });
  return pending;
}

}  // namespace orva::win
