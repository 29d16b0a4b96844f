#include "platform/win/touch_input.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "platform/win/gesture_input.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

std::mutex g_lock;
std::set<HWND> g_touchWindows;
std::map<HTOUCHINPUT, std::vector<TOUCHINPUT>> g_inputs;
uintptr_t g_lastInput = 0;

}  // namespace

BOOL RegisterTouchWindow(HWND window, DWORD) {
  if (!IsWindow(window)) return FALSE;
  std::lock_guard guard(g_lock);
  g_touchWindows.insert(window);
  return TRUE;
}

BOOL UnregisterTouchWindow(HWND window) {
  std::lock_guard guard(g_lock);
  return g_touchWindows.erase(window) ? TRUE : FALSE;
}

BOOL IsTouchWindow(HWND window, DWORD* flags) {
  if (flags) *flags = 0;
  std::lock_guard guard(g_lock);
  return g_touchWindows.contains(window) && IsWindow(window) ? TRUE : FALSE;
}

BOOL GetTouchInputInfo(HTOUCHINPUT input, UINT count, TOUCHINPUT* records, int size) {
  std::lock_guard guard(g_lock);
  auto found = g_inputs.find(input);
  if (found == g_inputs.end() || records == nullptr || size != static_cast<int>(sizeof(TOUCHINPUT)) ||
      count > found->second.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::copy_n(found->second.begin(), count, records);
  return TRUE;
}

BOOL CloseTouchInputHandle(HTOUCHINPUT input) {
  std::lock_guard guard(g_lock);
  return g_inputs.erase(input) ? TRUE : FALSE;
}

namespace orva::win {

bool InjectTouch(HWND window, const std::vector<TOUCHINPUT>& records) {
  if (records.empty() || records.size() > 0xFFFF) return false;
  // A window that never asked for touch reads two contacts as a gesture, as the system's do.
  if (!IsTouchWindow(window, nullptr)) return FeedGestureContacts(window, records);
  HTOUCHINPUT input;
  {
    std::lock_guard guard(g_lock);
    std::erase_if(g_touchWindows, [](HWND w) { return !IsWindow(w); });
    input = reinterpret_cast<HTOUCHINPUT>(++g_lastInput);
    g_inputs[input] = records;
  }
  if (PostMessage(window, WM_TOUCH, records.size(), reinterpret_cast<LPARAM>(input))) return true;
  CloseTouchInputHandle(input);
  return false;
}

}  // namespace orva::win
