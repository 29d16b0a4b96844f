// The real program on a display of its own, started from a fresh program
// folder under a name of its own (by which copies are counted, so programs of
// tests running beside it never count), with what a test needs to see it: its
// main X window, its window-layer windows, a capture of what the screen shows
// and a click through XTest.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/decoded_image.h"
#include "platform/gfx/surface.h"
#include "platform/win/window.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace orva::test {

using Clock = std::chrono::steady_clock;

class OrvashowProgramTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    program = Root() / ("Orvashow-" + Root().filename().string());
    CopyOrvashow(program);
    std::filesystem::create_directory_symlink(RunFolder() / "Skins", Home() / "Skins");
    x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr) << "the test runs on a display of its own";
  }
  void TearDown() override {
    if (x != nullptr) XCloseDisplay(x);
    ProgramFolderTest::TearDown();
  }
  template <typename Condition>
  static bool WaitFor(Condition condition, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (!condition()) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // The mapped top-level X window of the main window's class, 0 while there is none.
  Window MainXWindow() { return TopLevelOfClass("Orvashow"); }
  // With `owner`, only a window transient for it.
  Window TopLevelOfClass(const std::string& windowClass, Window owner = 0) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // Other programs on the display make and drop windows while the list is read: a window gone meanwhile is
    // passed over instead of ending the test.
    XSync(x, False);
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    struct SRestore {
      Display* display;
      XErrorHandler handler;
      ~SRestore() {
        XSync(display, False);
        XSetErrorHandler(handler);
      }
    } restore{x, previous};
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
      XClassHint hint{};
      XWindowAttributes attributes{};
      if (XGetClassHint(x, children[i], &hint)) {
        Window transientFor = 0;
        if (windowClass == hint.res_class && XGetWindowAttributes(x, children[i], &attributes) &&
            attributes.map_state == IsViewable &&
            (owner == 0 || (XGetTransientForHint(x, children[i], &transientFor) && transientFor == owner))) {
          found = children[i];
        }
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
    }
    if (children) XFree(children);
    return found;
  }
  int MainWindowCount() {
    int count = 0;
    ::EnumWindows(
        [](HWND window, LPARAM counter) {
          wchar_t name[32] = {};
          ::GetClassName(window, name, 32);
          if (std::wstring(name) == L"Orvashow") ++*reinterpret_cast<int*>(counter);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  }
  Window StartAndWaitForWindow(CChildProcess*& started, const std::vector<std::string>& arguments = {}) {
    first = std::make_unique<CChildProcess>(program, arguments);
    started = first.get();
    Window window = 0;
    EXPECT_TRUE(WaitFor([&] { return (window = MainXWindow()) != 0 || first->Finished(); }, std::chrono::seconds(90)))
        << "no main window";
    EXPECT_FALSE(first->Finished()) << first->Result().output;
    if (window != 0) PutTheCourseGuideAway();
    return window;
  }
  // A fresh folder keeps no course, so the first display shows the course guide (over the frame where the cloud
  // answers, as a notice below the deck where it does not, as here); the tests of the frame put it away with its
  // "later" button, as a teacher does. The guide's window is made anew when it
  // takes a see-through visual, and a click on the window it leaves, or on one not laid out yet, is lost however
  // long one waits before it: the teacher clicks again, on each window the guide shows in and every two seconds,
  // until the guide has gone.
  // Only this test's program's guide counts: other tests' programs may share the display. The guide is owned by
  // the frame, so it is transient for the frame's window.
  Window OwnCourseGuide(Window frame) { return TopLevelOfClass("GuideDialog", frame); }
  void PutTheCourseGuideAway() {
    const Window frame = MainXWindow();
    if (!WaitFor([&] { return OwnCourseGuide(frame) != 0 || first->Finished(); }, std::chrono::seconds(20)) ||
        first->Finished()) {
      return;
    }
    constexpr int kColumnWidth = 890, kColumnHeight = 680, kLaterFromRight = 52, kHeaderMiddle = 26;
    // Without the cloud (these tests have none) the guide shows only its small notice below the deck, whose
    // "later" button is the first of its two 120-pixel buttons at the right of its foot, inside insets of 24 and 16,
    // 16 apart (Skins/Guide/skin.xml, OfflineNotice).
    constexpr int kNoticeLaterFromRight = 24 + 120 + 16 + 60, kNoticeButtonsFromBottom = 16 + 18;
    constexpr auto kPatience = std::chrono::seconds(2);
    Window clicked = 0;
    Clock::time_point clickedAt{};
    const bool gone = WaitFor([&] {
      const Window guide = OwnCourseGuide(frame);
      if (guide == 0) return true;
      if (guide == clicked && Clock::now() - clickedAt < kPatience) return false;
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(x, guide, &attributes) || attributes.map_state != IsViewable) return false;
      if (attributes.height < kColumnHeight) {
        ClickFromLeft(guide, attributes.width - kNoticeLaterFromRight, attributes.height - kNoticeButtonsFromBottom);
      } else {
        ClickFromLeft(guide, (attributes.width - kColumnWidth) / 2 + kColumnWidth - kLaterFromRight,
                      (attributes.height - kColumnHeight) / 2 + kHeaderMiddle);
      }
      clicked = guide;
      clickedAt = Clock::now();
      return false;
    }, std::chrono::seconds(10));
    EXPECT_TRUE(gone) << "the course guide stayed over the frame";
  }
  // The window as the screen shows it, its pixels 0xFFRRGGBB row by row.
  struct SCapture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
  };
  SCapture Capture(Window window) {
    SCapture capture;
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, window, &attributes);
    XImage* image = XGetImage(x, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return capture;
    capture.width = attributes.width;
    capture.height = attributes.height;
    for (int row = 0; row < attributes.height; ++row) {
      for (int column = 0; column < attributes.width; ++column) {
        capture.pixels.push_back(0xFF000000u | static_cast<uint32_t>(XGetPixel(image, column, row)));
      }
    }
    XDestroyImage(image);
    return capture;
  }
  static void WritePng(const SCapture& capture, const std::filesystem::path& file) {
    auto surface = orva::gfx::CSurface::Create(capture.width, capture.height);
    surface->WriteStraight(0, 0, capture.width, capture.height,
                           reinterpret_cast<const uint8_t*>(capture.pixels.data()), capture.width * 4);
    const std::vector<uint8_t> png = orva::gfx::EncodeImage(*surface, orva::gfx::ImageFormat::Png);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
  }
  // The window written as a PNG; the number of colours in it.
  size_t CaptureToPng(Window window, const std::filesystem::path& file) {
    SCapture capture = Capture(window);
    if (capture.pixels.empty()) return 0;
    WritePng(capture, file);
    std::vector<uint32_t>& pixels = capture.pixels;
    std::sort(pixels.begin(), pixels.end());
    return static_cast<size_t>(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
  }
  void ClickAt(Window window, int fromRight, int down) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, window, &attributes);
    ClickFromLeft(window, attributes.width - fromRight, down);
  }
  void ClickFromLeft(Window window, int across, int down) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(x, window, DefaultRootWindow(x), across, down, &rootX, &rootY, &child);
    XTestFakeMotionEvent(x, -1, rootX, rootY, 0);
    XTestFakeButtonEvent(x, 1, True, 0);
    XTestFakeButtonEvent(x, 1, False, 0);
    XFlush(x);
  }
  std::string Log() const { return LogText(); }
  bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }

  std::filesystem::path program;
  std::unique_ptr<CChildProcess> first;
  Display* x = nullptr;
};

}  // namespace orva::test
