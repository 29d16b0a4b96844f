// The host's windows on a teacher's desktop (an X display with a window
// manager and two monitors), driven by real keys and clicks through the X
// server: the show comes up full screen on the primary monitor with the
// keyboard, steps forward and back with the keys and the click a teacher
// uses, and ends once on Escape; keys with no show change nothing; in the
// editing view a click on a thumbnail selects its slide and Page Down and
// Page Up move from there, each with its event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/pptcom/host_windows.h"
#include "platform/pptcom/object_model.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/pptcom/host_test_support.h"
#include "tests/support/window_manager_probe.h"
#include "tests/support/window_pump.h"
#include "tests/support/x_click.h"

// Last: the X headers define short macro names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace orva::test {
namespace {

using namespace PowerPoint;

// The window manager answers in its own time; on a loaded machine that can be seconds.
bool Await(const std::function<bool()>& done) { return PumpMessagesUntil(done, 30000); }

class TeacherInputTest : public PresentationHostTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // Before the host exists: its thread makes its windows on the display chosen now.
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(WindowManagerAnswers()) << "the window manager never served a request";
    PresentationHostTest::SetUp();
    app.PutVisible(msoTrue);
    presentation = app.GetPresentations().Add();
    for (int32_t i = 1; i <= 4; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
    sink->Clear();
  }
  void TearDown() override {
    presentation = {};
    app = {};
    host.reset();
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    PresentationHostTest::TearDown();
  }

  bool WindowManagerAnswers() { return orva::test::WindowManagerAnswers(m_x); }
  bool HasProperty(Window x, Atom name, Atom value = None) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(m_x, x, name, 0, 64, False, AnyPropertyType, &type, &format, &count, &left, &data) ==
            Success &&
        data && format == 32) {
      const long* values = reinterpret_cast<const long*>(data);
      found = value == None ? count > 0 : std::find(values, values + count, static_cast<long>(value)) != values + count;
    }
    if (data) XFree(data);
    return found;
  }
  bool Viewable(HWND window) {
    XWindowAttributes attributes{};
    const auto x = static_cast<Window>(orva::win::NativeWindowOf(window));
    return x != 0 && XGetWindowAttributes(m_x, x, &attributes) && attributes.map_state == IsViewable;
  }
  // The host ends its windows on a display connection of its own: until the X
  // server has taken the show window away, a click sent on this connection
  // lands on it and is lost with it.
  bool GoneFromTheServer(Window x) {
    XSync(m_x, False);
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    const Status found = XGetWindowAttributes(m_x, x, &attributes);
    XSync(m_x, False);
    XSetErrorHandler(previous);
    return found == 0 || attributes.map_state != IsViewable;
  }
  // The X window that has the keyboard is the window's own or one inside it.
  bool HasTheKeyboard(HWND window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focus, &revert);
    return XIsWithin(m_x, focus, window);
  }
  void Tap(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(m_x, sym);
    ASSERT_NE(code, 0) << "no key for " << XKeysymToString(sym);
    XTestFakeKeyEvent(m_x, code, True, 0);
    XTestFakeKeyEvent(m_x, code, False, 0);
    XFlush(m_x);
  }
  size_t Count(DISPID dispid) const {
    const std::vector<DISPID> ids = sink->Dispids();
    return static_cast<size_t>(std::count(ids.begin(), ids.end(), dispid));
  }
  int32_t EditedSlide() { return _Slide::FromDispatch(app.GetActiveWindow().GetView().GetSlide()).GetSlideIndex(); }
  // The middle of a thumbnail on the screen: they stack from the top of their
  // pane with a margin of 10 pixels, each the pane's width less the margins.
  POINT ThumbnailMiddle(int index) {
    const HWND thumbnails = FindWindowEx(app.GetActiveWindow().GetHWND(), nullptr, kPaneClass, kThumbnailsPaneTitle);
    RECT pane{};
    GetWindowRect(thumbnails, &pane);
    const float height = static_cast<float>(pane.right - pane.left - 20) * 540.0f / 960.0f;
    return POINT{pane.left + 30, pane.top + static_cast<LONG>(10 + index * (height + 10) + height / 2)};
  }

  Display* m_x = nullptr;
  _Presentation presentation;
};

TEST_F(TeacherInputTest, TheShowCoversThePrimaryMonitorFullScreenStepsWithKeysAndAClickAndEndsOnceOnEscape) {
  SlideShowWindow show = presentation.GetSlideShowSettings().Run();
  const HWND window = show.GetHWND();
  const auto x = static_cast<Window>(orva::win::NativeWindowOf(window));
  ASSERT_NE(x, 0u);
  const Atom fullScreen = XInternAtom(m_x, "_NET_WM_STATE_FULLSCREEN", False);
  ASSERT_TRUE(Await([&] { return HasProperty(x, XInternAtom(m_x, "_NET_WM_STATE", False), fullScreen); }));
  ASSERT_TRUE(Await([&] { return HasTheKeyboard(window); })) << "the show does not have the keyboard";
  RECT placed{};
  GetWindowRect(window, &placed);
  const RECT primary = orva::win::CurrentDisplay().Monitors().front().rect;
  EXPECT_EQ(placed.left, primary.left);
  EXPECT_EQ(placed.right, primary.right);
  EXPECT_EQ(placed.bottom, primary.bottom);

  const struct {
    KeySym key;
    int32_t to;
  } steps[] = {
      {XK_Right, 2}, {XK_space, 3}, {XK_Left, 2},   {XK_Next, 3},   {XK_BackSpace, 2}, {XK_Down, 3},
      {XK_Up, 2},    {XK_Return, 3}, {XK_Prior, 2}, {XK_n, 3},      {XK_p, 2},
  };
  SlideShowView view = show.GetView();
  size_t moves = Count(kSlideShowNextSlide);  // the first slide's, as the show began
  for (const auto& step : steps) {
    SCOPED_TRACE(XKeysymToString(step.key));
    Tap(step.key);
    ++moves;
    ASSERT_TRUE(Await([&] { return view.GetCurrentShowPosition() == step.to && Count(kSlideShowNextSlide) == moves; }))
        << "the show stands on " << view.GetCurrentShowPosition();
  }
  XClickAt(m_x, POINT{(primary.left + primary.right) / 2, (primary.top + primary.bottom) / 2});
  ASSERT_TRUE(Await([&] { return view.GetCurrentShowPosition() == 3; })) << "a click did not step the show";

  Tap(XK_Escape);
  ASSERT_TRUE(Await([&] { return Count(kSlideShowEnd) == 1 && !IsWindow(window) && GoneFromTheServer(x); }));
  // Escape again and the stepping keys with no show, then a click that shows they were all taken.
  Tap(XK_Escape);
  Tap(XK_Right);
  Tap(XK_space);
  ASSERT_TRUE(Await([&] { return Viewable(app.GetHWND()); }));
  const size_t selections = Count(kSlideSelectionChanged);
  // The window manager takes the frame of a show that ended away in its own
  // time, and a click while that frame still covers the screen is lost with it.
  ASSERT_TRUE(Await([&] { return XTopmostWithin(m_x, ThumbnailMiddle(3), app.GetHWND()); }))
      << "something still covers the editing view";
  XClickAt(m_x, ThumbnailMiddle(3));
  ASSERT_TRUE(Await([&] { return Count(kSlideSelectionChanged) > selections; }));
  EXPECT_EQ(Count(kSlideShowEnd), 1u) << "Escape after the end ended something";
  EXPECT_EQ(EditedSlide(), 4);
  EXPECT_EQ(app.GetPresentations().GetCount(), 1);
}

TEST_F(TeacherInputTest, AThumbnailClickSelectsItsSlideAndPageDownAndPageUpMoveFromThere) {
  ASSERT_TRUE(Await([&] { return Viewable(app.GetHWND()) && XTopmostWithin(m_x, ThumbnailMiddle(2), app.GetHWND()); }));
  XClickAt(m_x, ThumbnailMiddle(2));
  ASSERT_TRUE(Await([&] { return Count(kSlideSelectionChanged) == 1; }));
  EXPECT_EQ(EditedSlide(), 3);
  EXPECT_EQ(app.GetActiveWindow().GetSelection().GetSlideRange().GetSlideIndex(), 3);
  const struct {
    KeySym key;
    int32_t to;
  } steps[] = {{XK_Next, 4}, {XK_Prior, 3}, {XK_Prior, 2}};
  size_t selections = 1;
  for (const auto& step : steps) {
    SCOPED_TRACE(XKeysymToString(step.key));
    Tap(step.key);
    ++selections;
    ASSERT_TRUE(Await([&] { return Count(kSlideSelectionChanged) == selections; }));
    EXPECT_EQ(EditedSlide(), step.to);
  }
}

}  // namespace
}  // namespace orva::test
