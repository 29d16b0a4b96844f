// Typing into an edit control on the X display: the text the X input method
// commits (here the plain method's compose sequences from a compose file of
// the test's own, one committing Chinese) reaches the focused edit as its
// characters, each once, with a "textchanged" notice for each, and Return
// submits once, as a teacher's input method typing into a login field or the
// search box does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/dui/edit_ui.h"
#include "platform/dui/window_backend.h"
#include "platform/dui/x11_backend.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/scoped_environment.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

std::string Codes(const std::wstring& text) {
  std::string codes;
  for (wchar_t c : text) codes += " U+" + std::to_string(static_cast<unsigned>(c));
  return codes;
}

class X11TypingTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::ofstream(Root() / "Compose") << "<Multi_key> <z> <h> : \"\xE4\xB8\xAD\xE6\x96\x87\"\n";  // 中文
    // Read when the display's input method opens, which is the backend's choice below.
    m_environment.Set("XCOMPOSEFILE", (Root() / "Compose").c_str());
    m_environment.Set("XMODIFIERS", "@im=none");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    m_compose = SpareKeyCode();
    ASSERT_NE(m_compose, 0) << "no unused key code on the test server";
    KeySym multi = XK_Multi_key;
    XChangeKeyboardMapping(m_x, m_compose, 1, &multi, 1);
    XSync(m_x, False);
    m_backend = &DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
    ASSERT_STREQ(m_backend->Name(), L"x11");
  }
  void TearDown() override {
    if (m_x) {
      if (m_compose) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(m_x, m_compose, 1, &none, 1);
      }
      XCloseDisplay(m_x);
    }
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }
  KeyCode SpareKeyCode() {
    int low = 0;
    int high = 0;
    XDisplayKeycodes(m_x, &low, &high);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(m_x, static_cast<KeyCode>(low), high - low + 1, &perCode);
    KeyCode spare = 0;
    for (int code = high; code >= low && !spare; --code) {
      bool unused = true;
      for (int i = 0; i < perCode; ++i) unused &= map[(code - low) * perCode + i] == NoSymbol;
      if (unused) spare = static_cast<KeyCode>(code);
    }
    XFree(map);
    return spare;
  }
  void Tap(KeyCode code) {
    XTestFakeKeyEvent(m_x, code, True, 0);
    XTestFakeKeyEvent(m_x, code, False, 0);
    XFlush(m_x);
  }

  Display* m_x = nullptr;
  DuiLib::IWindowBackend* m_backend = nullptr;
  KeyCode m_compose = 0;
  orva::test::CScopedEnvironment m_environment;
};

TEST_F(X11TypingTest, WhatTheInputMethodCommitsReachesTheFocusedEdit) {
  orva::test::CSkinWindow window;
  ASSERT_NE(window.Open(30, 40), nullptr);
  window.ShowWindow(true);
  window.GetPaintManager().Paint();
  auto* edit = static_cast<DuiLib::CEditUI*>(window.Find(L"nameEdit"));
  ASSERT_NE(edit, nullptr);
  const auto xWindow = static_cast<Window>(static_cast<DuiLib::CX11Backend*>(m_backend)->XWindowOf(window));
  XWindowAttributes attributes{};
  ASSERT_TRUE(orva::test::PumpUntil([&] {
    return XGetWindowAttributes(m_x, xWindow, &attributes) && attributes.map_state == IsViewable;
  }));
  const RECT rc = edit->GetPos();
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(m_x, xWindow, DefaultRootWindow(m_x), static_cast<int>((rc.left + rc.right) / 2),
                        static_cast<int>((rc.top + rc.bottom) / 2), &rootX, &rootY, &child);
  XTestFakeMotionEvent(m_x, -1, rootX, rootY, 0);
  XTestFakeButtonEvent(m_x, 1, True, 0);
  XTestFakeButtonEvent(m_x, 1, False, 0);
  XFlush(m_x);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return window.GetPaintManager().GetFocus() == edit; }, 30000));

  for (KeyCode code : {m_compose, XKeysymToKeycode(m_x, XK_z), XKeysymToKeycode(m_x, XK_h),
                       XKeysymToKeycode(m_x, XK_a)}) {
    Tap(code);
  }
  EXPECT_TRUE(orva::test::PumpUntil([&] { return edit->GetText().Str() == L"\u4E2D\u6587a"; }, 30000))
      << "the edit holds " << Codes(edit->GetText().Str());
  Tap(XKeysymToKeycode(m_x, XK_Return));
  const auto count = [&](const wchar_t* type) {
    int seen = 0;
    for (const auto& notice : window.notices) seen += notice.type == type && notice.sender == edit;
    return seen;
  };
  EXPECT_TRUE(orva::test::PumpUntil([&] { return count(L"return") > 0; }, 30000));
  orva::test::PumpPending();
  EXPECT_EQ(count(L"textchanged"), 3) << "one for each character typed";
  EXPECT_EQ(count(L"return"), 1) << "one Return, one submit";
}

}  // namespace
