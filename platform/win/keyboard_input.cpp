#include "platform/win/keyboard_input.h"

#include <array>
#include <atomic>

#include "platform/win/key_message_flags.h"
#include "platform/win/messages.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"

namespace orva::win {
namespace {

constexpr size_t kKeyCount = 256;
constexpr uint8_t kDown = 0x80;
constexpr uint8_t kToggled = 0x01;
constexpr LPARAM kAltFlag = LPARAM{1} << 29;
constexpr LPARAM kKeyUpFlags = static_cast<LPARAM>(0xC0000001);

// The keyboard as it is now; written by keybd_event and the displays.
std::array<std::atomic<uint8_t>, kKeyCount> g_keys{};
// The keyboard as this thread last saw it in its messages.
thread_local std::array<uint8_t, kKeyCount> t_seen{};

size_t Slot(int virtualKey) { return static_cast<size_t>(virtualKey) & (kKeyCount - 1); }

// Left and right modifiers count as the modifier itself, as Windows reports them.
int Generic(int virtualKey) {
  switch (virtualKey) {
    case 0xA0:
    case 0xA1:
      return VK_SHIFT;
    case 0xA2:
    case 0xA3:
      return VK_CONTROL;
    case 0xA4:
    case 0xA5:
      return VK_MENU;
    default:
      return virtualKey;
  }
}

uint8_t Changed(uint8_t state, bool down) {
  if (!down) return static_cast<uint8_t>(state & ~kDown);
  // A press of a key already down is a repeat: it toggles nothing.
  if (state & kDown) return state;
  return static_cast<uint8_t>(kDown | ((state & kToggled) ^ kToggled));
}

void Note(std::atomic<uint8_t>& key, bool down) {
  uint8_t state = key.load();
  while (!key.compare_exchange_weak(state, Changed(state, down))) {
  }
}

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

void FollowTheFocus(MSG& msg) {
  if ((!IsKeyMessage(msg.message) && msg.message != WM_CHAR) || !(msg.lParam & kKeyFollowsTheFocus)) return;
  msg.lParam &= ~kKeyFollowsTheFocus;
  CWindowTable& table = CWindowTable::Instance();
  const HWND focus = table.Focus();
  if (focus == nullptr || focus == msg.hwnd || !table.Contains(focus) ||
      table.TopLevelOf(focus) != table.TopLevelOf(msg.hwnd) ||
      GetWindowThreadProcessId(focus, nullptr) != GetCurrentThreadId()) {
    return;
  }
  msg.hwnd = focus;
}

}  // namespace

HWND KeyboardTarget() {
  CWindowTable& table = CWindowTable::Instance();
  const HWND foreground = GetForegroundWindow();
  const HWND focus = table.Focus();
  const bool focusUsable = focus != nullptr && table.Contains(focus);
  if (foreground == nullptr) return focusUsable ? focus : nullptr;
  if (focusUsable && table.TopLevelOf(focus) == foreground) return focus;
  return foreground;
}

void NoteKeyInput(WPARAM virtualKey, bool down) {
  const int key = static_cast<int>(virtualKey);
  Note(g_keys[Slot(key)], down);
  if (Generic(key) != key) Note(g_keys[Slot(Generic(key))], down);
}

bool IsKeyDown(int virtualKey) { return (g_keys[Slot(virtualKey)].load() & kDown) != 0; }

void NoteRetrievedMessage(MSG& msg) {
  FollowTheFocus(msg);
  if (!IsKeyMessage(msg.message)) return;
  const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const int key = static_cast<int>(msg.wParam);
  t_seen[Slot(key)] = Changed(t_seen[Slot(key)], down);
  if (Generic(key) != key) t_seen[Slot(Generic(key))] = Changed(t_seen[Slot(Generic(key))], down);
}

}  // namespace orva::win

void keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR) {
  using namespace orva::win;
  const bool down = (flags & KEYEVENTF_KEYUP) == 0;
  NoteKeyInput(virtualKey, down);
  const HWND target = KeyboardTarget();
  if (target == nullptr) return;
  // While Alt is held, keys are system keys, and so is Alt's own release.
  const bool alt = IsKeyDown(VK_MENU) || (!down && Generic(virtualKey) == VK_MENU);
  const UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  LPARAM lParam = (down ? 1 : kKeyUpFlags) | (static_cast<LPARAM>(scanCode) << 16);
  if (flags & KEYEVENTF_EXTENDEDKEY) lParam |= LPARAM{1} << 24;
  if (alt) lParam |= kAltFlag;
  PostMessage(target, message, virtualKey, lParam | kKeyFollowsTheFocus);
}

SHORT GetKeyState(int virtualKey) {
  const uint8_t state = orva::win::t_seen[orva::win::Slot(virtualKey)];
  return static_cast<SHORT>(((state & orva::win::kDown) ? 0x8000 : 0) | (state & orva::win::kToggled));
}
