#include "ppt/com/host_keys.h"

#include <chrono>

#include "platform/win/clock.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr DWORD kKeyPauseMs = 10;
constexpr auto kFocusWait = std::chrono::seconds(2);
constexpr DWORD kFocusPollMs = 10;

}  // namespace

void PressKey(WPARAM key, DWORD flags, bool pauseAfter) {
  keybd_event(static_cast<BYTE>(key), 0, flags, 0);
  if (pauseAfter) Sleep(kKeyPauseMs);
}

void PressWithControl(WPARAM key, bool pauses) {
  PressKey(VK_CONTROL, 0, pauses);
  PressKey(key, 0, pauses);
  PressKey(key, KEYEVENTF_KEYUP, pauses);
  PressKey(VK_CONTROL, KEYEVENTF_KEYUP, pauses);
}

void WaitForKeyboardIn(HWND window) {
  const auto deadline = std::chrono::steady_clock::now() + kFocusWait;
  Sleep(kFocusPollMs * 10);
  while (std::chrono::steady_clock::now() < deadline) {
    const HWND focus = GetFocus();
    if (focus != nullptr && (focus == window || IsChild(window, focus))) return;
    Sleep(kFocusPollMs);
  }
}
