/*
 * Turns raw pointer events into Win32 mouse messages and keeps the process-wide state they depend
 * on: capture, last place and point, buttons, and leave and hover requests, all under g_lock.
 * TranslatePointerMessage records the point and buttons, picks and hit-tests a target, updates the
 * place and rewrites the MSG. TrackMouseEvent stores the requests that MoveTo and HoverElapsed
 * later answer with posted notices. std::mutex is not recursive, so notices go out only after
 * g_lock is released: a window's handler may call back into these functions.
 */
#include "platform/win/pointer_input.h"

#include <map>
#include <mutex>

#include "platform/win/display.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/last_error.h"
#include "platform/win/timer.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"

using orva::win::CWindowTable;

namespace {

// Where the pointer is, as the leave notices see it: a window and which part of it.
struct SPlace {
  HWND window = nullptr;
  bool nonClient = false;
};

// What one window asked to hear. The single TME_NONCLIENT bit covers both hover and leave, so a
// window tracks its client or its non-client part, not both at once.
struct STracking {
  DWORD flags = 0;
  DWORD hoverTime = 0;
};

// A timer id no window code uses: the hover notice of a tracked window.
constexpr UINT_PTR kHoverTimer = 0xFFFFFE01;

std::mutex g_lock;
HWND g_capture = nullptr;
SPlace g_place;
// In screen coordinates; GetCursorPos falls back on it when the display cannot be asked.
POINT g_lastPoint;
bool g_leftDown = false;
bool g_rightDown = false;
std::map<HWND, STracking> g_tracking;

// Whether the request is for the given part: flags 0x12 (non-client and leave) match only
// nonClient == true.
bool Tracks(const STracking& tracking, bool nonClient) {
  return ((tracking.flags & TME_NONCLIENT) != 0) == nonClient;
}

// Timer callback. Killing the timer first makes the notice come once; the request and the place
// are then checked again, since either may have changed while the timer ran.
void HoverElapsed(HWND window, UINT, UINT_PTR, DWORD) {
  KillTimer(window, kHoverTimer);
  UINT message = 0;
  LPARAM point = 0;
  {
    std::lock_guard guard(g_lock);
    auto found = g_tracking.find(window);
    if (found == g_tracking.end() || !(found->second.flags & TME_HOVER) || g_place.window != window ||
        !Tracks(found->second, g_place.nonClient)) {
      return;
    }
    // Only the hover bit goes, so a leave request for the same window survives: flags 0x3 become
    // 0x2.
    found->second.flags &= ~TME_HOVER;
    bool nonClient = g_place.nonClient;
    POINT at = g_lastPoint;
    // A client hover carries client coordinates, a non-client one keeps screen coordinates.
    if (!nonClient) ScreenToClient(window, &at);
    message = nonClient ? WM_NCMOUSEHOVER : WM_MOUSEHOVER;
    point = orva::win::PackScreenPoint(at);
  }
  PostMessage(window, message, 0, point);
}

// Posts the leave notice the previous place asked for when the pointer moved elsewhere.
void MoveTo(SPlace place) {
  HWND left = nullptr;
  bool leftNonClient = false;
  {
    std::lock_guard guard(g_lock);
    // Moves within the same part of the same window end here and post no leave.
    if (g_place.window == place.window && g_place.nonClient == place.nonClient) return;
    SPlace previous = g_place;
    g_place = place;
    auto found = g_tracking.find(previous.window);
    if (found != g_tracking.end() && (found->second.flags & TME_LEAVE) && Tracks(found->second, previous.nonClient)) {
      // Erased before posting, so the leave is told once; a hover request in the same entry ends
      // with it.
      g_tracking.erase(found);
      left = previous.window;
      leftNonClient = previous.nonClient;
    }
  }
  if (left) PostMessage(left, leftNonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

// Runs for each translated move. Setting a timer with the same window and id replaces the running
// one in Win32, so the hover time counts from the last move.
void ArmHover(HWND window, bool nonClient) {
  DWORD time = 0;
  {
    std::lock_guard guard(g_lock);
    auto found = g_tracking.find(window);
    if (found == g_tracking.end() || !(found->second.flags & TME_HOVER) || !Tracks(found->second, nonClient)) return;
    time = found->second.hoverTime;
  }
  SetTimer(window, kHoverTimer, time, HoverElapsed);
}

struct SMouseMessages {
  UINT client;
  UINT nonClient;
};

// The default serves kPointerMove; leave and wheel events have returned from
// TranslatePointerMessage before this is asked.
SMouseMessages MessagesFor(WPARAM kind) {
  switch (kind) {
    case orva::win::kPointerLeftDown:
      return {WM_LBUTTONDOWN, WM_NCLBUTTONDOWN};
    case orva::win::kPointerLeftUp:
      return {WM_LBUTTONUP, WM_NCLBUTTONUP};
    case orva::win::kPointerLeftDouble:
      return {WM_LBUTTONDBLCLK, WM_NCLBUTTONDBLCLK};
    case orva::win::kPointerRightDown:
      return {WM_RBUTTONDOWN, WM_NCRBUTTONDOWN};
    case orva::win::kPointerRightUp:
      return {WM_RBUTTONUP, WM_NCRBUTTONUP};
    default:
      return {WM_MOUSEMOVE, WM_NCMOUSEMOVE};
  }
}

void NoteButtons(WPARAM kind) {
  std::lock_guard guard(g_lock);
  if (kind == orva::win::kPointerLeftDown || kind == orva::win::kPointerLeftDouble) g_leftDown = true;
  if (kind == orva::win::kPointerLeftUp) g_leftDown = false;
  if (kind == orva::win::kPointerRightDown) g_rightDown = true;
  if (kind == orva::win::kPointerRightUp) g_rightDown = false;
}

// Read after NoteButtons, so a press already counts itself: left down gives 1, and right down
// while left is held gives 3.
WPARAM ButtonState() {
  std::lock_guard guard(g_lock);
  return (g_leftDown ? MK_LBUTTON : 0) | (g_rightDown ? MK_RBUTTON : 0);
}

bool WantsDoubleClicks(HWND window) {
  std::optional<orva::win::SWindowRecord> record = CWindowTable::Instance().Find(window);
  return record && record->windowClass && (record->windowClass->style & CS_DBLCLKS);
}

}  // namespace

namespace orva::win {

LPARAM PackScreenPoint(POINT point) {
  // Going through int16_t keeps negative coordinates: x = -5 is stored as 0xFFFB in the low word.
  // Values outside 16 bits wrap.
  return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(point.x)), static_cast<WORD>(static_cast<int16_t>(point.y)));
}

POINT UnpackScreenPoint(LPARAM lParam) {
  // The int16_t cast restores the sign, so 0xFFFB comes back as -5 and not 65531.
  return POINT{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
               static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)))};
}

void TranslatePointerMessage(MSG* msg) {
  // A translated message carries another id, so passing it through again changes nothing.
  if (!msg || msg->message != WM_ORVA_POINTER) return;
  WPARAM kind = msg->wParam;
  POINT screen = UnpackScreenPoint(msg->lParam);
  msg->pt = screen;
  // GetCapture takes g_lock itself, so it must be called before the block below.
  HWND capture = GetCapture();
  {
    std::lock_guard guard(g_lock);
    g_lastPoint = screen;
  }
  NoteButtons(kind);
  if (kind == kPointerLeave) {
    msg->message = WM_NULL;
    // While a window holds the capture the place stays as it is, and no leave notice is posted.
    if (!capture) MoveTo(SPlace{});
    return;
  }
  if (kind == kPointerWheelUp || kind == kPointerWheelDown) {
    // The wheel follows the keyboard focus, not the capture or the hit test; without a focus
    // window it stays with the window the event was posted to.
    HWND target = GetFocus() ? GetFocus() : msg->hwnd;
    msg->hwnd = target;
    msg->message = WM_MOUSEWHEEL;
    // The signed delta sits in the high word: 120 gives 0x00780000 and -120 gives 0xFF880000. The
    // low word, for keys and buttons, stays 0.
    msg->wParam = static_cast<WPARAM>(static_cast<WORD>(kind == kPointerWheelUp ? 120 : -120)) << 16;
    msg->lParam = PackScreenPoint(screen);
    return;
  }
  HWND target = capture ? capture : msg->hwnd;
  // The window may have gone while the raw event waited in the queue.
  if (!CWindowTable::Instance().Contains(target)) {
    msg->message = WM_NULL;
    return;
  }
  // Capture skips the hit test, so its holder gets client messages even with the pointer over its
  // frame or outside it. SendMessage can run window code, so g_lock must not be held here.
  LRESULT hit = capture ? HTCLIENT : SendMessage(target, WM_NCHITTEST, 0, PackScreenPoint(screen));
  bool nonClient = hit != HTCLIENT;
  MoveTo(SPlace{target, nonClient});
  SMouseMessages messages = MessagesFor(kind);
  // A class without CS_DBLCLKS sees a second plain press instead; non-client double clicks are
  // passed on whatever the style.
  if (kind == kPointerLeftDouble && !nonClient && !WantsDoubleClicks(target)) messages = MessagesFor(kPointerLeftDown);
  msg->hwnd = target;
  if (nonClient) {
    msg->message = messages.nonClient;
    msg->wParam = static_cast<WPARAM>(hit);
    msg->lParam = PackScreenPoint(screen);
  } else {
    POINT client = screen;
    // Points left of or above the client area become negative, which a captured drag can produce.
    ScreenToClient(target, &client);
    msg->message = messages.client;
    msg->wParam = ButtonState();
    msg->lParam = PackScreenPoint(client);
  }
  if (kind == kPointerMove) ArmHover(target, nonClient);
}

HWND WindowUnderPointer() {
  std::lock_guard guard(g_lock);
  return g_place.window;
}

void ForgetPointerWindow(HWND window) {
  std::lock_guard guard(g_lock);
  if (g_capture == window) g_capture = nullptr;
  // Reset directly and not through MoveTo, so no leave notice is posted to a window that is going
  // away.
  if (g_place.window == window) g_place = SPlace{};
  g_tracking.erase(window);
}

}  // namespace orva::win

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (track->dwFlags & TME_QUERY) {
    std::lock_guard guard(g_lock);
    auto found = g_tracking.find(track->hwndTrack);
    track->dwFlags = found == g_tracking.end() ? 0 : found->second.flags;
    return TRUE;
  }
  if (!CWindowTable::Instance().Contains(track->hwndTrack)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool nonClient = (track->dwFlags & TME_NONCLIENT) != 0;
  bool leaveAtOnce = false;
  {
    std::lock_guard guard(g_lock);
    if (track->dwFlags & TME_CANCEL) {
      auto found = g_tracking.find(track->hwndTrack);
      // Clears only the bits named: an entry with 0x3 cancelled for TME_LEAVE keeps 0x1. A hover
      // timer still running then finds its bit gone and posts nothing.
      if (found != g_tracking.end()) found->second.flags &= ~(track->dwFlags & (TME_HOVER | TME_LEAVE));
      return TRUE;
    }
    bool pointerThere = g_place.window == track->hwndTrack && g_place.nonClient == nonClient;
    DWORD hover = track->dwHoverTime == HOVER_DEFAULT ? 400 : track->dwHoverTime;
    if (pointerThere) {
      // A request adds to what the window asked before for the same part: a control asking to hear the pointer
      // rest must not take away the window's wish to hear it leave.
      STracking& tracking = g_tracking[track->hwndTrack];
      // Entry 0x2 (leave) plus a request for 0x1 (hover) gives 0x3. If the entry was for the other
      // part, its flags are dropped; a new entry starts from 0.
      const DWORD kept = Tracks(tracking, nonClient) ? tracking.flags : 0;
      tracking = STracking{kept | track->dwFlags, hover};
    } else {
      // Nothing is stored in this case, so the notice posted below is the only answer to the
      // request.
      leaveAtOnce = (track->dwFlags & TME_LEAVE) != 0;
    }
  }
  // As on Windows: asking to hear a leave while the pointer is elsewhere hears it at once.
  if (leaveAtOnce) PostMessage(track->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
  else if (track->dwFlags & TME_HOVER) ArmHover(track->hwndTrack, nonClient);
  return TRUE;
}

// A null or unknown window clears the capture. The previous holder is told after the lock is
// released, and capturing the same window again tells nobody.
HWND SetCapture(HWND window) {
  HWND previous = nullptr;
  {
    std::lock_guard guard(g_lock);
    previous = g_capture;
    g_capture = CWindowTable::Instance().Contains(window) ? window : nullptr;
  }
  if (previous && previous != window) SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous = nullptr;
  {
    std::lock_guard guard(g_lock);
    previous = g_capture;
    g_capture = nullptr;
  }
  if (previous) SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard guard(g_lock);
  return g_capture;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool down = false;
  // The display's live answer comes first; the last recorded point serves only when it has none.
  if (orva::win::CurrentDisplay().QueryPointer(*point, down)) return TRUE;
  std::lock_guard guard(g_lock);
  *point = g_lastPoint;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  std::lock_guard guard(g_lock);
  g_lastPoint = POINT{x, y};
  return TRUE;
}

SHORT GetAsyncKeyState(int key) {
  POINT point;
  bool down = false;
  // The left button is asked of the display first; if that fails, and for the right button, the
  // state noted from translated events answers.
  if (key == VK_LBUTTON && orva::win::CurrentDisplay().QueryPointer(point, down)) {
    return down ? static_cast<SHORT>(0x8000) : 0;
  }
  std::lock_guard guard(g_lock);
  bool known = key == VK_LBUTTON ? g_leftDown : key == VK_RBUTTON ? g_rightDown : orva::win::IsKeyDown(key);
  return known ? static_cast<SHORT>(0x8000) : 0;
}

UINT GetDoubleClickTime() { return 500; }
