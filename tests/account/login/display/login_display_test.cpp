// The login pane in an X window on the test's own display: the teacher
// clicks the name field, types name and password, presses Return, and the
// welcome tip the login ends with is read back from what the server shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "tests/account/login/login_world_test.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

class LoginDisplayTest : public orva::test::LoginWorldTest {
 protected:
  void SetUp() override {
    LoginWorldTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    // As the explorer: Return in the password field logs in.
    host.keys = [this](DuiLib::CControlUI* focused, WPARAM key) {
      if (key != VK_RETURN || !focused || focused->GetName() != L"password") return false;
      host.Pane().Login();
      return true;
    };
  }
  void TearDown() override {
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    LoginWorldTest::TearDown();
  }
  bool WaitViewable() {
    return orva::test::PumpUntil([&] {
      auto window = static_cast<Window>(orva::win::NativeWindowOf(host.GetHWND()));
      XWindowAttributes attributes{};
      return window && XGetWindowAttributes(m_x, window, &attributes) && attributes.map_state == IsViewable &&
             orva::win::CaptureWindow(host.GetHWND()).size.cx == attributes.width;
    });
  }
  POINT ScreenCentre(const wchar_t* control) {
    RECT window{};
    GetWindowRect(host.GetHWND(), &window);
    const RECT rc = host.Find(control)->GetPos();
    return {window.left + (rc.left + rc.right) / 2, window.top + (rc.top + rc.bottom) / 2};
  }
  void ClickOn(const wchar_t* control) {
    const POINT at = ScreenCentre(control);
    XTestFakeMotionEvent(m_x, -1, at.x - 1, at.y, 0);
    XTestFakeMotionEvent(m_x, -1, at.x, at.y, 0);
    XTestFakeButtonEvent(m_x, 1, True, 0);
    XTestFakeButtonEvent(m_x, 1, False, 0);
    XFlush(m_x);
  }
  void Press(KeySym symbol) {
    const KeyCode code = XKeysymToKeycode(m_x, symbol);
    XTestFakeKeyEvent(m_x, code, True, 0);
    XTestFakeKeyEvent(m_x, code, False, 0);
    XFlush(m_x);
  }
  void TypeText(const std::string& text) {
    for (char c : text) Press(XStringToKeysym(std::string(1, c).c_str()));
  }
  bool InputIs(const wchar_t* edit, const std::wstring& text) {
    return orva::test::PumpUntil([&] { return static_cast<CEditClearUI*>(host.Find(edit))->GetInputText() == text; });
  }
  // The colour the screen shows at a point (0xRRGGBB).
  uint32_t ScreenPixel(POINT at) {
    XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return pixel & 0xFFFFFF;
  }

  Display* m_x = nullptr;
};

TEST_F(LoginDisplayTest, TypedNameAndPasswordLogInAndTheWelcomeShowsOnTheScreen) {
  ASSERT_TRUE(WaitViewable());
  ClickOn(L"username");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return host.GetPaintManager().GetFocus() == host.Find(L"username"); }));
  TypeText("t01");
  ASSERT_TRUE(InputIs(L"username", L"t01"));
  ClickOn(L"password");
  ASSERT_TRUE(orva::test::PumpUntil([&] { return host.GetPaintManager().GetFocus() == host.Find(L"password"); }));
  TypeText("pw");
  ASSERT_TRUE(InputIs(L"password", L"pw"));
  Press(XK_Return);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !rights.asked.empty(); }));
  EXPECT_EQ(rights.asked.front(), L"t01");
  rights.answered(nullptr);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return host.Find(L"LoginTipLayout")->IsVisible(); }));
  // The tip is a dark plate over the white pane once the server shows the new frame.
  const RECT tip = host.Find(L"LoginTip")->GetPos();
  RECT window{};
  GetWindowRect(host.GetHWND(), &window);
  const POINT plate{window.left + tip.left + 4, window.top + tip.top + 4};
  ASSERT_TRUE(orva::test::PumpUntil([&] { return (ScreenPixel(plate) & 0xFF) < 0x80; })) << std::hex << ScreenPixel(plate);
  const POINT beside{window.left + tip.left - 6, window.top + tip.top + 4};
  EXPECT_EQ(ScreenPixel(beside), 0xFFFFFFu);
}

}  // namespace
