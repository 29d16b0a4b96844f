// The question box on the test display: what the X server shows of it, and
// answers given with real pointer and key input injected through the server
// (Return included, which the box takes wherever the pointer is).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/controls/message_box.h"
#include "app/controls/message_ppt_stop.h"
#include "app/controls/shell_providers.h"
#include "app/controls/wnd_shadow.h"
#include "platform/win/display.h"
#include "platform/win/utf8.h"
#include "tests/app/controls/box_loop.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

namespace {

using orva::test::InBox;
using orva::test::InsideTheLoop;
using orva::test::OpenBox;
using orva::test::PumpMessagesUntil;

constexpr uint32_t kWarningOrange = 0xF0A014;

class MessageBoxDisplayTest : public orva::test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
  }
  void TearDown() override {
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    ControlsTest::TearDown();
  }

  // True once the box's X window is viewable at the box's size and the box has painted its layout there.
  bool WaitShown(HWND box) {
    return PumpMessagesUntil([&] {
      auto xWindow = static_cast<Window>(orva::win::NativeWindowOf(box));
      XWindowAttributes attributes{};
      const RECT laidOut = InBox(box, L"MessageBox")->GetPos();
      return xWindow && XGetWindowAttributes(m_x, xWindow, &attributes) && attributes.map_state == IsViewable &&
             laidOut.right - laidOut.left == attributes.width && laidOut.bottom - laidOut.top == attributes.height &&
             orva::win::CaptureWindow(box).size.cx == attributes.width;
    });
  }
  // The colour the screen shows at a point (0xRRGGBB), whichever window lies there.
  uint32_t ScreenPixel(POINT at) {
    XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return pixel & 0xFFFFFF;
  }
  void ClickOn(HWND box, const wchar_t* control) {
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    const RECT rc = InBox(box, control)->GetPos();
    const int x = boxRect.left + (rc.left + rc.right) / 2;
    const int y = boxRect.top + (rc.top + rc.bottom) / 2;
    XTestFakeMotionEvent(m_x, -1, x - 1, y, 0);
    XTestFakeMotionEvent(m_x, -1, x, y, 0);
    XTestFakeButtonEvent(m_x, 1, True, 0);
    XTestFakeButtonEvent(m_x, 1, False, 0);
    XFlush(m_x);
  }
  // With no window manager, keys go to the window under the pointer.
  void AltF4Over(HWND box) {
    RECT rc{};
    GetWindowRect(box, &rc);
    XTestFakeMotionEvent(m_x, -1, rc.left + 20, rc.top + 20, 0);
    const KeyCode alt = XKeysymToKeycode(m_x, XK_Alt_L);
    const KeyCode f4 = XKeysymToKeycode(m_x, XK_F4);
    XTestFakeKeyEvent(m_x, alt, True, 0);
    XTestFakeKeyEvent(m_x, f4, True, 0);
    XTestFakeKeyEvent(m_x, f4, False, 0);
    XTestFakeKeyEvent(m_x, alt, False, 0);
    XFlush(m_x);
  }

  // Gives the server's one monitor a mode of its own at a place of its own inside the screen.
  bool SetServerMonitor(const RECT& rect) {
    Window root = DefaultRootWindow(m_x);
    XRRScreenResources* resources = XRRGetScreenResources(m_x, root);
    if (!resources || resources->ncrtc < 1 || resources->noutput < 1) return false;
    XRRModeInfo mode{};
    char name[] = "orva-monitor";
    mode.width = static_cast<unsigned>(rect.right - rect.left);
    mode.height = static_cast<unsigned>(rect.bottom - rect.top);
    mode.name = name;
    mode.nameLength = sizeof name - 1;
    mode.dotClock = 74250000;
    mode.hTotal = mode.width + 370;
    mode.vTotal = mode.height + 30;
    RRMode id = XRRCreateMode(m_x, root, &mode);
    XRRAddOutputMode(m_x, resources->outputs[0], id);
    Status status = XRRSetCrtcConfig(m_x, resources, resources->crtcs[0], CurrentTime, rect.left, rect.top, id,
                                     RR_Rotate_0, &resources->outputs[0], 1);
    XRRFreeScreenResources(resources);
    XSync(m_x, False);
    return status == RRSetConfigSuccess;
  }
  // True when the server stacks `upper`'s X window above `lower`'s.
  bool IsAbove(HWND upper, HWND lower) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count)) return false;
    const auto top = static_cast<Window>(orva::win::NativeWindowOf(upper));
    const auto bottom = static_cast<Window>(orva::win::NativeWindowOf(lower));
    int upperAt = -1;
    int lowerAt = -1;
    for (unsigned i = 0; i < count; ++i) {  // bottom first
      if (children[i] == top) upperAt = static_cast<int>(i);
      if (children[i] == bottom) lowerAt = static_cast<int>(i);
    }
    if (children) XFree(children);
    return upperAt > lowerAt && lowerAt >= 0;
  }
  // Inside the next box loop: waits for the box on the server, then acts on it.
  // A check failing there closes the box, so the showing returns instead of waiting for good.
  void WhenShown(std::function<void(HWND)> act) {
    InsideTheLoop([this, act = std::move(act)] {
      HWND box = OpenBox(L"MessageBox");
      if (!WaitShown(box)) ADD_FAILURE() << "the box did not show on the server";
      if (!HasFailure()) act(box);
      if (HasFailure()) ::PostMessage(box, WM_CLOSE, 0, 0);
    });
  }

  Display* m_x = nullptr;
};

// Pixels of a control's rectangle that differ from its first one: text or glyphs drawn there.
int InkIn(const orva::win::SFrame& frame, const RECT& rc) {
  int ink = 0;
  const uint32_t ground = frame.pixels[static_cast<size_t>(rc.top) * frame.size.cx + rc.left];
  for (LONG y = rc.top; y < rc.bottom && y < frame.size.cy; ++y) {
    for (LONG x = rc.left; x < rc.right && x < frame.size.cx; ++x) {
      if (frame.pixels[static_cast<size_t>(y) * frame.size.cx + x] != ground) ++ink;
    }
  }
  return ink;
}

TEST_F(MessageBoxDisplayTest, TheServerShowsTheTextsButtonsAndWarningIconAndAClickOnTheSecondButtonGives51) {
  bool looked = false;
  WhenShown([&](HWND box) {
    orva::win::SFrame shot = orva::win::CaptureWindow(box);
    for (const wchar_t* name : {L"title", L"content", L"msgboxbtn1", L"msgboxbtn2"}) {
      EXPECT_GT(InkIn(shot, InBox(box, name)->GetPos()), 20) << "nothing drawn in " << orva::win::ToUtf8(name);
    }
    EXPECT_FALSE(InBox(box, L"msgboxbtn3")->IsVisible());
    const RECT icon = InBox(box, L"type")->GetPos();
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    EXPECT_EQ(ScreenPixel(POINT{boxRect.left + (icon.left + icon.right) / 2, boxRect.top + icon.top + 6}),
              kWarningOrange);
    looked = true;
    ClickOn(box, L"msgboxbtn2");
  });
  EXPECT_EQ(ShowMessageBox(nullptr, L"The lesson has unsaved changes.", L"Close the lesson", L"Save,Discard", 2, 0,
                           false),
            51u);
  EXPECT_TRUE(looked);
}

TEST_F(MessageBoxDisplayTest, TheCloseButtonGivesZeroAndAltF4TheStoredResult) {
  for (const orva::test::SBoxAnswer& answer : orva::test::kCloseAnswers) {
    SCOPED_TRACE(answer.what);
    WhenShown([&](HWND box) { answer.control ? ClickOn(box, answer.control) : AltF4Over(box); });
    EXPECT_EQ(ShowMessageBox(m_main, L"Delete the card?", nullptr, L"Yes,No", 4, answer.closeResult, false),
              answer.expected);
  }
}

// The box takes the keyboard when it shows, wherever the pointer is, and
// Return answers with its first button.
TEST_F(MessageBoxDisplayTest, ReturnTypedAnywhereChoosesTheFirstButton) {
  WhenShown([&](HWND) {
    XTestFakeMotionEvent(m_x, -1, 5, 5, 0);
    const KeyCode enter = XKeysymToKeycode(m_x, XK_Return);
    XTestFakeKeyEvent(m_x, enter, True, 0);
    XTestFakeKeyEvent(m_x, enter, False, 0);
    XFlush(m_x);
  });
  EXPECT_EQ(ShowMessageBox(m_main, L"lesson.odp could not be opened.", L"Notice", L"OK", 2, 0, false), 50u);
}

TEST_F(MessageBoxDisplayTest, ASecondBoxFromATimerInsideTheFirstsLoopGivesMinusOneAndRaisesTheOpenOne) {
  UINT inner = 0;
  HWND cover = nullptr;
  WhenShown([&](HWND box) {
    EXPECT_FALSE(GetWindowLongPtr(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Another window comes up over the open box.
    cover = CreateWindowEx(0, L"OrvaControlsMain", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_TRUE(PumpMessagesUntil([&] { return IsAbove(cover, box); }));
    InsideTheLoop([&, box] {
      inner = ShowMessageBox(nullptr, L"Second", L"Second", L"OK", 1, 0, true);
      EXPECT_TRUE(GetWindowLongPtr(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
      EXPECT_TRUE(PumpMessagesUntil([&] { return IsAbove(box, cover); }));
      EXPECT_EQ(InBox(box, L"title")->GetText().Str(), L"First");
      ClickOn(box, L"btn_close");
    });
  });
  EXPECT_EQ(ShowMessageBox(nullptr, L"First", L"First", L"OK", 1, 0, false), 0u);
  EXPECT_EQ(inner, kMessageBoxAlreadyOpen);
  DestroyWindow(cover);
}

TEST_F(MessageBoxDisplayTest, TheCheckBoxBoxTakesClicksThroughTheClearPartOfTheLayerDimmingItsOwner) {
  CWndShadow::Initialize(nullptr);
  WhenShown([&](HWND box) {
    ASSERT_TRUE(CWndShadow::GetShadowMap().contains(box));
    EXPECT_TRUE(IsWindowVisible(CWndShadow::GetShadowMap().at(box)->shadowWnd));
    // On the screen the box shows through the layer's clear part, and the owner around it is darkened.
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    const POINT inBox{(boxRect.right - boxRect.left) / 2, 5};
    const orva::win::SFrame painted = orva::win::CaptureWindow(box);
    const uint32_t boxPixel = painted.pixels[static_cast<size_t>(inBox.y) * painted.size.cx + inBox.x] & 0xFFFFFF;
    EXPECT_NE(boxPixel, 0u);
    EXPECT_TRUE(PumpMessagesUntil([&] {
      return ScreenPixel(POINT{boxRect.left + inBox.x, boxRect.top + inBox.y}) == boxPixel;
    }));
    RECT owner{};
    GetWindowRect(m_main, &owner);
    EXPECT_EQ(ScreenPixel(POINT{owner.left + 5, owner.top + 5}), 0u);
    ClickOn(box, L"msgboxbtn1");
  });
  EXPECT_EQ(ShowMessageBoxEx2(m_main, L"Upload the lesson?", L"Upload", L"Upload,Later"), 53u);
}

TEST_F(MessageBoxDisplayTest, ABoxWithoutOwnerOrMainWindowIsCentredOnTheMonitorItIsOn) {
  const RECT monitor{200, 100, 1480, 820};
  ASSERT_TRUE(SetServerMonitor(monitor));
  ASSERT_TRUE(PumpMessagesUntil([&] { return orva::win::CurrentDisplay().Monitors().front().rect.left == 200; }));
  m_app.m_pMainWnd = nullptr;
  RECT placed{};
  WhenShown([&](HWND box) {
    GetWindowRect(box, &placed);
    ClickOn(box, L"btn_close");
  });
  EXPECT_EQ(ShowMessageBox(nullptr, L"Text", L"Title", L"OK", 1, 0, false), 0u);
  EXPECT_EQ(placed.left, monitor.left + (monitor.right - monitor.left - 460) / 2);
  EXPECT_EQ(placed.top, monitor.top + (monitor.bottom - monitor.top - 285) / 2);
}

class CShowWindow : public ISlideShowWindow {
 public:
  explicit CShowWindow(HWND window) : m_window(window) {}
  HWND SlideShowWindow() override { return m_window; }
  bool IsSlideShowRunning() override { return true; }

 private:
  HWND m_window;
};

// Where `window` was when the server first mapped it, from the events `watcher` heard since it
// selected the root's substructure; an empty rectangle when it heard no mapping of it.
RECT PlaceWhenFirstMapped(Display* watcher, Window window) {
  XSync(watcher, False);
  RECT place{};
  while (XPending(watcher)) {
    XEvent event{};
    XNextEvent(watcher, &event);
    if (event.type == CreateNotify && event.xcreatewindow.window == window) {
      const XCreateWindowEvent& made = event.xcreatewindow;
      place = {made.x, made.y, made.x + made.width, made.y + made.height};
    } else if (event.type == ConfigureNotify && event.xconfigure.window == window) {
      const XConfigureEvent& moved = event.xconfigure;
      place = {moved.x, moved.y, moved.x + moved.width, moved.y + moved.height};
    } else if (event.type == MapNotify && event.xmap.window == window) {
      return place;
    }
  }
  return {};
}

TEST_F(MessageBoxDisplayTest, TheStopBoxCoversTheMonitorTheServerHasUnderTheShowWindow) {
  const RECT monitor{200, 100, 1480, 820};
  ASSERT_TRUE(SetServerMonitor(monitor));
  ASSERT_TRUE(PumpMessagesUntil([&] { return orva::win::CurrentDisplay().Monitors().front().rect.left == 200; }));
  CShowWindow show(m_main);
  InstallSlideShowWindow(&show);
  // A second connection hears every window of the screen made, moved and mapped.
  Display* watcher = XOpenDisplay(nullptr);
  ASSERT_NE(watcher, nullptr);
  XSelectInput(watcher, DefaultRootWindow(watcher), SubstructureNotifyMask);
  XSync(watcher, False);
  CMessagePPTStop* stop = CMessagePPTStop::GetInstance();
  stop->Show();
  HWND box = stop->GetHWND();
  ASSERT_TRUE(WaitShown(box));
  const RECT firstMapped = PlaceWhenFirstMapped(watcher, static_cast<Window>(orva::win::NativeWindowOf(box)));
  XCloseDisplay(watcher);
  EXPECT_EQ(firstMapped.left, monitor.left) << "the box was mapped before it covered the show's monitor";
  EXPECT_EQ(firstMapped.top, monitor.top);
  EXPECT_EQ(firstMapped.right, monitor.right);
  XWindowAttributes attributes{};
  XGetWindowAttributes(m_x, static_cast<Window>(orva::win::NativeWindowOf(box)), &attributes);
  EXPECT_EQ(attributes.x, monitor.left);
  EXPECT_EQ(attributes.y, monitor.top);
  EXPECT_EQ(attributes.width, monitor.right - monitor.left);
  EXPECT_EQ(attributes.height, monitor.bottom - monitor.top);
  ClickOn(box, L"btn_close");
  EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(box); }));
  InstallSlideShowWindow(nullptr);
}

// The stop box's shade dims the show it asks about: the slide stays in sight under it, on a desktop without
// a compositing manager too.
TEST_F(MessageBoxDisplayTest, TheStopBoxsShadeLetsTheShowUnderItShowDimmed) {
  constexpr uint32_t kSlide = 0x70A0D0;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = kSlide;
  const Window slide = XCreateWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1920, 1080, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapWindow(m_x, slide);
  XSync(m_x, False);
  CShowWindow show(m_main);
  InstallSlideShowWindow(&show);
  CMessagePPTStop* stop = CMessagePPTStop::GetInstance();
  stop->Show();
  HWND box = stop->GetHWND();
  ASSERT_TRUE(WaitShown(box));
  RECT rect{};
  GetWindowRect(box, &rect);
  // The skin's shade is black at alpha 0xB0.
  uint32_t dimmed = 0;
  for (int shift : {0, 8, 16}) dimmed |= (((kSlide >> shift) & 0xFF) * (255 - 0xB0) / 255) << shift;
  uint32_t shown = 0;
  EXPECT_TRUE(PumpMessagesUntil([&] {
    shown = ScreenPixel(POINT{rect.left + 20, rect.top + 20});
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((dimmed >> shift) & 0xFF)) > 3) {
        return false;
      }
    }
    return true;
  })) << "the shade shows " << std::hex << shown << ", not " << dimmed;
  ClickOn(box, L"btn_close");
  EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(box); }));
  InstallSlideShowWindow(nullptr);
  XDestroyWindow(m_x, slide);
}

}  // namespace
