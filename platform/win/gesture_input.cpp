/*
 * Turns batches of touch contacts into WM_GESTURE messages. FeedGestureContacts updates the
 * window's contacts, stores a record for each gesture step under a new handle, and posts the
 * handle; the receiver reads it with GetGestureInfo and frees it. One lock guards the contacts,
 * the records and both counters.
 */
#include "platform/win/gesture_input.h"

#include <cmath>
#include <map>
#include <mutex>

#include "platform/win/built_in_modules.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

// Where the contacts of one window are, in screen pixels, and whether they make a gesture now.
struct SContacts {
  std::map<DWORD, POINT> down;
  bool zooming = false;
  DWORD instance = 0;
  DWORD sequence = 0;
};

std::mutex g_lock;
std::map<HWND, SContacts> g_windows;
std::map<HGESTUREINFO, GESTUREINFO> g_gestures;
// Raised before each use, so no handle is null.
uintptr_t g_lastGesture = 0;
DWORD g_lastInstance = 0;

// Loaded by name as the system's is, so the table knows it as soon as the gesture path is linked in.
const bool g_registered = [] {
  orva::win::RegisterBuiltInFunction(L"user32", "GetGestureInfo", reinterpret_cast<FARPROC>(&GetGestureInfo));
  orva::win::RegisterBuiltInFunction(L"user32", "CloseGestureInfoHandle",
                                     reinterpret_cast<FARPROC>(&CloseGestureInfoHandle));
  return true;
}();

// Touch coordinates come in hundredths of a pixel: 12345 becomes 123.
POINT InPixels(const TOUCHINPUT& record) { return POINT{record.x / 100, record.y / 100}; }

void Apply(SContacts& contacts, const std::vector<TOUCHINPUT>& records) {
  for (const TOUCHINPUT& record : records) {
    if (record.dwFlags & TOUCHEVENTF_UP) {
      contacts.down.erase(record.dwID);
    } else {
      // Serves new and moved contacts alike; one that a batch does not mention keeps its last
      // position.
      contacts.down[record.dwID] = InPixels(record);
    }
  }
}

GESTUREINFO Make(HWND window, const SContacts& contacts, DWORD id, DWORD flags) {
  GESTUREINFO info;
  info.dwID = id;
  info.dwFlags = flags;
  info.hwndTarget = window;
  info.dwInstanceID = contacts.instance;
  info.dwSequenceID = contacts.sequence;
  // Uses the two contacts with the lowest ids and ignores others. Points (100,100) and (400,500)
  // give location (250,300) and distance 500. A GID_END is made with fewer than two contacts left,
  // so its location and argument stay 0.
  if (contacts.down.size() >= 2) {
    const POINT a = contacts.down.begin()->second;
    const POINT b = std::next(contacts.down.begin())->second;
    info.ptsLocation = POINTS{static_cast<SHORT>((a.x + b.x) / 2), static_cast<SHORT>((a.y + b.y) / 2)};
    info.ullArguments = static_cast<unsigned long long>(std::lround(std::hypot(b.x - a.x, b.y - a.y)));
  }
  return info;
}

}  // namespace

BOOL GetGestureInfo(HGESTUREINFO gesture, GESTUREINFO* info) {
  std::lock_guard guard(g_lock);
  auto found = g_gestures.find(gesture);
  // The caller must set cbSize before the call.
  if (found == g_gestures.end() || info == nullptr || info->cbSize != sizeof(GESTUREINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *info = found->second;
  return TRUE;
}

BOOL CloseGestureInfoHandle(HGESTUREINFO gesture) {
  std::lock_guard guard(g_lock);
  return g_gestures.erase(gesture) ? TRUE : FALSE;
}

namespace orva::win {

bool FeedGestureContacts(HWND window, const std::vector<TOUCHINPUT>& records) {
  static_cast<void>(g_registered);
  // Gathered under the lock and posted after it, because CloseGestureInfoHandle takes the same
  // non-recursive lock.
  std::vector<std::pair<HGESTUREINFO, GESTUREINFO>> made;
  {
    std::lock_guard guard(g_lock);
    std::erase_if(g_windows, [](const auto& entry) { return !IsWindow(entry.first); });
    if (!IsWindow(window)) return false;
    SContacts& contacts = g_windows[window];
    Apply(contacts, records);
    auto add = [&](DWORD id, DWORD flags) {
      ++contacts.sequence;
      made.emplace_back(reinterpret_cast<HGESTUREINFO>(++g_lastGesture), Make(window, contacts, id, flags));
    };
    // The first batch with two contacts yields GID_BEGIN and GID_ZOOM, with sequence numbers 1 and
    // 2 for a fresh window. With three contacts, lifting one leaves two, so the gesture goes on.
    if (contacts.down.size() >= 2) {
      if (!contacts.zooming) {
        contacts.zooming = true;
        contacts.instance = ++g_lastInstance;
        add(GID_BEGIN, GF_BEGIN);
      }
      add(GID_ZOOM, 0);
    } else if (contacts.zooming) {
      contacts.zooming = false;
      add(GID_END, GF_END);
    }
    // Has to follow the last use of `contacts`, which refers into this entry.
    if (contacts.down.empty()) g_windows.erase(window);
    // Stored before posting, so the receiver finds the record however soon it handles the message.
    for (const auto& [handle, info] : made) g_gestures[handle] = info;
  }
  bool posted = false;
  for (const auto& [handle, info] : made) {
    if (PostMessage(window, WM_GESTURE, info.dwID, reinterpret_cast<LPARAM>(handle))) {
      posted = true;
    } else {
      // A message that was not posted has no receiver to free its record.
      CloseGestureInfoHandle(handle);
    }
  }
  return posted;
}

}  // namespace orva::win
