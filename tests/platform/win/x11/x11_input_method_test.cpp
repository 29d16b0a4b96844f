// Typing on the X display goes through the X input method: keys typed through
// the X server arrive as WM_KEYDOWN and WM_CHAR, and what an input method
// composes from several keys arrives as the characters it committed, with no
// key of its own. Two methods: the plain one's compose sequences, from a
// compose file of the test's own, and a desktop input method server that
// turns typed pinyin into Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include "tests/support/input_method_server.h"
#include "tests/support/window_manager_probe.h"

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

// A loaded machine answers in its own time.
bool Await(const std::function<bool()>& done) { return orva::test::PumpMessagesUntil(done, 30000); }

class X11InputMethodTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(orva::test::WindowManagerAnswers(m_x)) << "the window manager never served a request";
  }
  void TearDown() override {
    g_seen = nullptr;
    for (HWND window : m_windows) DestroyWindow(window);
    // The second choice ends the X display the first retired, its windows' input contexts ended with the
    // method's server still there to answer.
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    if (m_x) {
      if (m_spare) MapSpareKeyTo(NoSymbol);
      XCloseDisplay(m_x);
    }
    ProgramFolderTest::TearDown();
  }

  // The program's display, opened once the input method of the test is set up.
  void OpenTheDisplay() {
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = L"OrvaTyped";
    RegisterClassEx(&windowClass);
    g_seen = &m_seen;
  }

  // A window of the program with the keyboard.
  HWND TypeInto(int left) {
    HWND window = CreateWindowEx(0, L"OrvaTyped", L"", WS_POPUP | WS_VISIBLE, left, 200, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    m_windows.push_back(window);
    auto xWindow = static_cast<Window>(orva::win::NativeWindowOf(window));
    EXPECT_NE(xWindow, 0u);
    XWindowAttributes attributes{};
    EXPECT_TRUE(Await([&] {
      XGetWindowAttributes(m_x, xWindow, &attributes);
      return attributes.map_state == IsViewable;
    }));
    XSetInputFocus(m_x, xWindow, RevertToParent, CurrentTime);
    XSync(m_x, False);
    Window focus = 0;
    int revert = 0;
    EXPECT_TRUE(Await([&] {
      XGetInputFocus(m_x, &focus, &revert);
      return focus == xWindow;
    }));
    return window;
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

  void Tap(KeySym sym, KeySym held = NoSymbol) {
    KeyCode code = sym == XK_Multi_key ? m_spare : XKeysymToKeycode(m_x, sym);
    ASSERT_NE(code, 0) << "no key for " << XKeysymToString(sym);
    const KeyCode heldCode = held == NoSymbol ? 0 : XKeysymToKeycode(m_x, held);
    if (heldCode) XTestFakeKeyEvent(m_x, heldCode, True, 0);
    XTestFakeKeyEvent(m_x, code, True, 0);
    XTestFakeKeyEvent(m_x, code, False, 0);
    if (heldCode) XTestFakeKeyEvent(m_x, heldCode, False, 0);
    XFlush(m_x);
  }
  void TapAll(std::initializer_list<KeySym> keys) {
    for (KeySym sym : keys) Tap(sym);
  }

  bool AwaitTyped(const std::wstring& text) {
    return Await([&] { return m_seen.typed == text; });
  }
  std::string TypedSoFar() const { return std::to_string(m_seen.typed.size()) + " characters typed"; }

  Display* m_x = nullptr;
  KeyCode m_spare = 0;
  orva::test::CScopedEnvironment m_environment;
  SSeen m_seen;
  std::vector<HWND> m_windows;
};

// The plain input method, composing what the test's compose file says.
class ComposeTest : public X11InputMethodTest {
 protected:
  void SetUp() override {
    X11InputMethodTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    {
      std::ofstream compose(Root() / "Compose");
      compose << "<Multi_key> <e> <apostrophe> : \"\xC3\xA9\"\n"          // é
              << "<Multi_key> <z> <h> : \"\xE4\xB8\xAD\xE6\x96\x87\"\n";  // 中文
    }
    m_environment.Set("XCOMPOSEFILE", (Root() / "Compose").c_str());
    m_environment.Set("XMODIFIERS", "@im=none");
    MapSpareKeyTo(XK_Multi_key);
    OpenTheDisplay();
  }
};

TEST_F(ComposeTest, KeysArriveAsTheirKeysAndCharacters) {
  TypeInto(200);
  TapAll({XK_h, XK_i, XK_7, XK_Return});
  ASSERT_TRUE(AwaitTyped(L"hi7\r")) << TypedSoFar();
  EXPECT_EQ(m_seen.keysDown, (std::vector<WPARAM>{'H', 'I', '7', 0x0D}));
}

TEST_F(ComposeTest, WhatTheInputMethodComposesArrivesAsTheCharactersItCommitted) {
  TypeInto(200);
  TapAll({XK_Multi_key, XK_e, XK_apostrophe, XK_Multi_key, XK_z, XK_h, XK_a});
  ASSERT_TRUE(AwaitTyped(L"\u00E9\u4E2D\u6587a")) << TypedSoFar();
  // The keys of a sequence are the input method's: only the key typed on its
  // own is a key of the window.
  EXPECT_EQ(m_seen.keysDown, (std::vector<WPARAM>{'A'}));
}

// The desktop's input method (tests/support/input_method_server.h).
class DesktopInputMethodTest : public X11InputMethodTest {
 protected:
  void SetUp() override {
    X11InputMethodTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!orva::test::CInputMethodServer::Installed()) GTEST_SKIP() << "no input method server installed";
    m_server = std::make_unique<orva::test::CInputMethodServer>(Root());
    ASSERT_EQ(m_server->Failure(), "");
    m_environment.Set("XMODIFIERS", orva::test::kInputMethodModifiers);
    OpenTheDisplay();
  }
  void TearDown() override {
    X11InputMethodTest::TearDown();
    m_server.reset();
  }

  void TypePinyin(std::initializer_list<KeySym> letters) {
    Tap(XK_space, XK_Shift_L);
    TapAll(letters);
    Tap(XK_Return);
    Tap(XK_space, XK_Shift_L);
  }

  std::unique_ptr<orva::test::CInputMethodServer> m_server;
};

TEST_F(DesktopInputMethodTest, PinyinTypedThroughItArrivesAsTheChineseItCommitted) {
  TypeInto(200);
  TypePinyin({XK_z, XK_h, XK_o, XK_n, XK_g});
  Tap(XK_a);
  ASSERT_TRUE(AwaitTyped(L"\u4E2Da")) << TypedSoFar();
  // The pinyin was the method's; the key typed with it off is the window's.
  EXPECT_EQ(std::count(m_seen.keysDown.begin(), m_seen.keysDown.end(), 'Z'), 0);
  EXPECT_EQ(std::count(m_seen.keysDown.begin(), m_seen.keysDown.end(), 'A'), 1);
}

TEST_F(DesktopInputMethodTest, EachWindowTypesThroughItsOwnContext) {
  TypeInto(200);
  TypePinyin({XK_z, XK_h, XK_o, XK_n, XK_g});
  ASSERT_TRUE(AwaitTyped(L"\u4E2D")) << TypedSoFar();
  // A window made while the method serves the first, and given the keyboard.
  TypeInto(700);
  TypePinyin({XK_w, XK_e, XK_n});
  ASSERT_TRUE(AwaitTyped(L"\u4E2D\u95EE")) << TypedSoFar();
}

// A teacher who quits the input method goes on typing plain keys, and the
// program's display still closes cleanly (TearDown).
TEST_F(DesktopInputMethodTest, OnceItsServerHasGoneKeysArePlainAgainAndTheDisplayCloses) {
  TypeInto(200);
  TypePinyin({XK_z, XK_h, XK_o, XK_n, XK_g});
  // The method is off again, every key of it served, before it goes.
  Tap(XK_a);
  ASSERT_TRUE(AwaitTyped(L"\u4E2Da")) << TypedSoFar();
  ASSERT_TRUE(m_server->Quit()) << "the input method server stayed";
  Tap(XK_b);
  ASSERT_TRUE(AwaitTyped(L"\u4E2Dab")) << TypedSoFar();
}

}  // namespace
