// Keys the program presses reach the window that has the keyboard, in order,
// and each handler sees the modifiers as they were when its key was pressed.
#include "platform/win/keyboard_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/key_message_flags.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_placement.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

constexpr BYTE kF5 = 0x74;
// Stands for a click whose handler gives the pane the focus.
constexpr UINT kClickIntoPane = WM_USER + 1;

struct SKey {
  UINT message;
  WPARAM key;
  LPARAM lParam;
  bool shiftSeen;
  HWND window;
};

class KeyboardInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = CreateScriptedWindow(&recorder, L"OrvaKeyFrame", L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    pane = CreateScriptedWindow(&recorder, L"OrvaKeyPane", L"pane", WS_CHILD | WS_VISIBLE, frame);
    other = CreateScriptedWindow(&recorder, L"OrvaKeyOther", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  }
  void TearDown() override {
    DestroyWindow(frame);
    DestroyWindow(other);
  }
  bool WaitForKeys(size_t count) {
    return PumpMessagesUntil([&] { return keys.size() >= count; });
  }
  static void Press(BYTE key, DWORD flags = 0) { keybd_event(key, 0, flags, 0); }

  std::vector<SKey> keys;
  WindowHandler recorder = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == kClickIntoPane) SetFocus(pane);
    if (message >= WM_KEYDOWN && message <= WM_SYSKEYUP && message != WM_CHAR) {
      keys.push_back({message, wParam, lParam, GetKeyState(VK_SHIFT) < 0, window});
    }
    return std::nullopt;
  };
  HWND frame = nullptr;
  HWND pane = nullptr;
  HWND other = nullptr;
};

TEST_F(KeyboardInputTest, KeysReachTheFocusInsideTheForegroundAndKeepTheModifiersOfTheirMoment) {
  SetForegroundWindow(frame);
  SetFocus(pane);
  // Shift goes up before F5 does, all before the window takes any of it.
  Press(VK_SHIFT);
  Press(kF5);
  Press(VK_SHIFT, KEYEVENTF_KEYUP);
  Press(kF5, KEYEVENTF_KEYUP);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0) << "the keyboard itself is already up";
  ASSERT_TRUE(WaitForKeys(4));
  const struct {
    UINT message;
    WPARAM key;
    bool shiftSeen;
  } expected[] = {{WM_KEYDOWN, 0x10, true}, {WM_KEYDOWN, 0x74, true}, {WM_KEYUP, 0x10, false}, {WM_KEYUP, 0x74, false}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(keys[i].window, pane);
    EXPECT_EQ(keys[i].message, expected[i].message);
    EXPECT_EQ(keys[i].key, expected[i].key);
    EXPECT_EQ(keys[i].shiftSeen, expected[i].shiftSeen);
  }
  EXPECT_EQ(keys[1].lParam & 0xFFFF, 1) << "one press";
  EXPECT_NE(keys[3].lParam & 0x80000000, 0) << "a release";
}

// A teacher clicks into an edit and types at once: the keys are queued before the click is handled, and reach the
// window the click gave the focus, as the keyboard's keys do on Windows.
TEST_F(KeyboardInputTest, KeysQueuedBehindAClickGoToTheWindowTheClickFocused) {
  SetForegroundWindow(frame);
  SetFocus(frame);
  PostMessage(frame, kClickIntoPane, 0, 0);
  Press('T');
  Press('T', KEYEVENTF_KEYUP);
  ASSERT_TRUE(WaitForKeys(2));
  for (const SKey& key : keys) {
    EXPECT_EQ(key.window, pane);
    EXPECT_EQ(key.lParam & orva::win::kKeyFollowsTheFocus, 0) << "the routing mark is the layer's own";
  }
}

TEST_F(KeyboardInputTest, AFocusOutsideTheForegroundLeavesKeysToTheForegroundAndAltMakesThemSystemKeys) {
  SetFocus(pane);
  SetForegroundWindow(other);
  Press(VK_MENU);
  Press('P');
  Press('P', KEYEVENTF_KEYUP);
  Press(VK_MENU, KEYEVENTF_KEYUP);
  Press('Z');
  ASSERT_TRUE(WaitForKeys(5));
  for (const SKey& key : keys) EXPECT_EQ(key.window, other);
  EXPECT_EQ(keys[1].message, WM_SYSKEYDOWN);
  EXPECT_NE(keys[1].lParam & (1 << 29), 0) << "Alt is held";
  EXPECT_EQ(keys[3].message, WM_SYSKEYUP) << "Alt's own release";
  EXPECT_EQ(keys[4].message, WM_KEYDOWN) << "Alt is up again";
  EXPECT_LT(GetAsyncKeyState('Z'), 0) << "still held";
  Press('Z', KEYEVENTF_KEYUP);
}

TEST_F(KeyboardInputTest, EachPressTogglesAndRepeatsDoNot) {
  SetForegroundWindow(frame);
  SetFocus(frame);
  for (DWORD flags : {0u, 0u, static_cast<unsigned>(KEYEVENTF_KEYUP)}) Press(VK_CAPITAL, flags);
  ASSERT_TRUE(WaitForKeys(3));
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1) << "toggled once, up";
  Press(VK_CAPITAL);
  Press(VK_CAPITAL, KEYEVENTF_KEYUP);
  ASSERT_TRUE(WaitForKeys(5));
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
}

}  // namespace
}  // namespace orva::test
