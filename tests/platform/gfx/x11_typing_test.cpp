// Typing on the X display goes through the X input method: keys typed through
// the X server arrive as WM_KEYDOWN and WM_CHAR, and what the input method
// composes from several keys (here the plain method's compose sequences, from
// a compose file of the test's own, one of them committing Chinese text)
// arrives as the characters it committed, with no key of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

struct SSeen {
  std::wstring typed;            // every WM_CHAR, in order
  std::vector<WPARAM> keysDown;  // every WM_KEYDOWN's virtual key
};

SSeen* g_seen = nullptr;

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_seen && message == WM_CHAR) g_seen->typed += static_cast<wchar_t>(wParam);
  if (g_seen && message == WM_KEYDOWN) g_seen->keysDown.push_back(wParam);
  return DefWindowProc(window, message, wParam, lParam);
}

class X11TypingTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    {
      std::ofstream compose(Root() / "Compose");
      compose << "<Multi_key> <e> <apostrophe> : \"\xC3\xA9\"\n"          // é
              << "<Multi_key> <z> <h> : \"\xE4\xB8\xAD\xE6\x96\x87\"\n";  // 中文
    }
    m_environment.Set("XCOMPOSEFILE", (Root() / "Compose").c_str());
    m_environment.Set("XMODIFIERS", "@im=none");
    MapSpareKeyTo(XK_Multi_key);
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = L"OrvaTyped";
    RegisterClassEx(&windowClass);
    g_seen = &m_seen;
    m_window = CreateWindowEx(0, L"OrvaTyped", L"", WS_POPUP | WS_VISIBLE, 200, 200, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    auto xWindow = static_cast<Window>(orva::win::NativeWindowOf(m_window));
    ASSERT_NE(xWindow, 0u);
    XWindowAttributes attributes{};
    ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
      XGetWindowAttributes(m_x, xWindow, &attributes);
      return attributes.map_state == IsViewable;
    }));
    XSetInputFocus(m_x, xWindow, RevertToParent, CurrentTime);
    XSync(m_x, False);
  }
  void TearDown() override {
    g_seen = nullptr;
    if (m_window) DestroyWindow(m_window);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    if (m_x) {
      if (m_spare) MapSpareKeyTo(NoSymbol);
      XCloseDisplay(m_x);
    }
    ProgramFolderTest::TearDown();
  }

  // The test server's keyboard has no compose key; an unused key code becomes
  // one.
  void MapSpareKeyTo(KeySym sym) {
    if (!m_spare) {
      int low = 0;
      int high = 0;
      XDisplayKeycodes(m_x, &low, &high);
      int perCode = 0;
      KeySym* map = XGetKeyboardMapping(m_x, static_cast<KeyCode>(low), high - low + 1, &perCode);
      for (int code = high; code >= low && !m_spare; --code) {
        bool unused = true;
        for (int i = 0; i < perCode; ++i) unused &= map[(code - low) * perCode + i] == NoSymbol;
        if (unused) m_spare = static_cast<KeyCode>(code);
      }
      XFree(map);
      ASSERT_NE(m_spare, 0) << "no unused key code on the test server";
    }
    XChangeKeyboardMapping(m_x, m_spare, 1, &sym, 1);
    XSync(m_x, False);
  }

  void Tap(KeySym sym) {
    KeyCode code = sym == XK_Multi_key ? m_spare : XKeysymToKeycode(m_x, sym);
    ASSERT_NE(code, 0) << "no key for " << XKeysymToString(sym);
    XTestFakeKeyEvent(m_x, code, True, 0);
    XTestFakeKeyEvent(m_x, code, False, 0);
    XFlush(m_x);
  }

  bool AwaitTyped(const std::wstring& text) {
    return orva::test::PumpMessagesUntil([&] { return m_seen.typed == text; }, 30000);
  }

  Display* m_x = nullptr;
  KeyCode m_spare = 0;
  orva::test::CScopedEnvironment m_environment;
  SSeen m_seen;
  HWND m_window = nullptr;
};

TEST_F(X11TypingTest, KeysArriveAsTheirKeysAndCharacters) {
  for (KeySym sym : {XK_h, XK_i, XK_7, XK_Return}) Tap(sym);
  ASSERT_TRUE(AwaitTyped(L"hi7\r")) << "typed so far: " << m_seen.typed.size() << " characters";
  EXPECT_EQ(m_seen.keysDown, (std::vector<WPARAM>{'H', 'I', '7', 0x0D}));
}

TEST_F(X11TypingTest, WhatTheInputMethodComposesArrivesAsTheCharactersItCommitted) {
  for (KeySym sym : {XK_Multi_key, XK_e, XK_apostrophe, XK_Multi_key, XK_z, XK_h, XK_a}) Tap(sym);
  ASSERT_TRUE(AwaitTyped(L"\u00E9\u4E2D\u6587a")) << "typed so far: " << m_seen.typed.size() << " characters";
  // The keys of a sequence are the input method's: only the key typed on its
  // own is a key of the window.
  EXPECT_EQ(m_seen.keysDown, (std::vector<WPARAM>{'A'}));
}

}  // namespace
