#include "ppt/com/host_keyboard.h"

#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

namespace {

constexpr DWORD kKeyPauseMs = 10;
constexpr LPARAM kKeyUpFlags = static_cast<LPARAM>(0xC0000001);

}  // namespace

bool PressHostKeys(std::initializer_list<WPARAM> modifiers, WPARAM key) {
  const HWND target = GetForegroundWindow();
  if (target == nullptr) return false;
  for (WPARAM modifier : modifiers) {
    PostMessage(target, WM_KEYDOWN, modifier, 1);
    Sleep(kKeyPauseMs);
  }
  PostMessage(target, WM_KEYDOWN, key, 1);
  Sleep(kKeyPauseMs);
  PostMessage(target, WM_KEYUP, key, kKeyUpFlags);
  for (WPARAM modifier : modifiers) PostMessage(target, WM_KEYUP, modifier, kKeyUpFlags);
  return true;
}
