// The program's side of the embedded browser for tests: the main window
// (class "Orvashow") that receives the library's copy-data reports on the test
// thread, a host window inside it that receives its page's own reports, and, since windows of the window layer
// have no X window yet, a plain X window made with Xlib on the test display,
// which the window layer's lookup gives as the host's X window.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_wait.h"
#include "platform/win/native_window.h"
#include "platform/win/window.h"

namespace orva::test {

class CBrowserTestHost {
 public:
  CBrowserTestHost() {
    m_display = XOpenDisplay(nullptr);
    if (m_display) {
      m_xWindow = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, kWidth, kHeight, 0, 0,
                                      WhitePixel(m_display, DefaultScreen(m_display)));
      XMapWindow(m_display, m_xWindow);
      XSync(m_display, False);
    }
    WNDCLASSEX main;
    main.lpfnWndProc = &MainProcedure;
    main.lpszClassName = L"Orvashow";
    RegisterClassEx(&main);
    m_main = CreateWindowEx(0, L"Orvashow", L"Orvashow", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, nullptr,
                            nullptr, nullptr, this);
    WNDCLASSEX host;
    host.lpfnWndProc = &HostProcedure;
    host.lpszClassName = L"OrvaBrowserHost";
    RegisterClassEx(&host);
    m_host = CreateWindowEx(0, L"OrvaBrowserHost", L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, m_main,
                            nullptr, nullptr, this);
    s_host.store(m_host);
    s_xWindow.store(m_xWindow);
    SetNativeWindowLookup(&Lookup);
  }
  ~CBrowserTestHost() {
    SetNativeWindowLookup(nullptr);
    DestroyWindow(m_main);
    if (m_display) {
      XDestroyWindow(m_display, m_xWindow);
      XCloseDisplay(m_display);
    }
  }

  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  HWND MainWindow() const { return m_main; }
  HWND HostWindow() const { return m_host; }
  unsigned long XWindow() const { return m_xWindow; }

  // Serves the test thread's messages until done() holds or limit passes.
  bool ServeUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        return false;
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
      }
    }
    return true;
  }

  // The text of the first report of code received, once one is.
  std::optional<std::string> WaitForReport(DWORD code, std::chrono::seconds limit = std::chrono::seconds(60)) {
    std::optional<std::string> found;
    ServeUntil(
        [&] {
          for (const auto& [received, text] : m_reports) {
            if (received.first == code) {
              found = text;
              return true;
            }
          }
          return false;
        },
        limit);
    return found;
  }

  // Called on the test thread for each report to either window as it arrives,
  // as the program's copy-data handlers would be.
  void OnReport(std::function<void(DWORD code)> handler) { m_onReport = std::move(handler); }

  using ReportList = std::vector<std::pair<std::pair<DWORD, WPARAM>, std::string>>;
  // Every report the main window received: {code, wParam} and the text.
  const ReportList& Reports() const { return m_reports; }
  // Every report the host window received (where its page went, when it loaded).
  const ReportList& HostReports() const { return m_hostReports; }

  // The colour the display shows at a point of the host's X window, 0xRRGGBB.
  unsigned long PixelAt(int x, int y) const {
    XImage* image = XGetImage(m_display, m_xWindow, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
      return 0xFFFFFFFF;
    }
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  // How many X windows the host's X window holds (the embedded page is one).
  unsigned int XChildCount() const {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(m_display, m_xWindow, &root, &parent, &children, &count);
    if (children) {
      XFree(children);
    }
    return count;
  }

  // The size of the first X window inside the host's, {0, 0} when there is none.
  std::pair<int, int> FirstChildSize() const {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(m_display, m_xWindow, &root, &parent, &children, &count);
    std::pair<int, int> size{0, 0};
    if (count > 0) {
      XWindowAttributes attributes;
      XGetWindowAttributes(m_display, children[0], &attributes);
      size = {attributes.width, attributes.height};
    }
    if (children) {
      XFree(children);
    }
    return size;
  }

  void ResizeXWindow(int width, int height) {
    XResizeWindow(m_display, m_xWindow, width, height);
    XSync(m_display, False);
  }

 private:
  static unsigned long Lookup(HWND window) { return window == s_host.load() ? s_xWindow.load() : 0; }

  static LRESULT MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Recording(window, message, wParam, lParam, &CBrowserTestHost::m_reports);
  }
  static LRESULT HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Recording(window, message, wParam, lParam, &CBrowserTestHost::m_hostReports);
  }

  static LRESULT Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                           ReportList CBrowserTestHost::*into) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtr(window, GWLP_USERDATA,
                       reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<CBrowserTestHost*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && self) {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      (self->*into).push_back({{static_cast<DWORD>(copy->dwData), wParam},
                               std::string(static_cast<const char*>(copy->lpData), copy->cbData)});
      if (self->m_onReport) {
        self->m_onReport(static_cast<DWORD>(copy->dwData));
      }
      return 1;
    }
    return DefWindowProc(window, message, wParam, lParam);
  }

  static inline std::atomic<HWND> s_host{nullptr};
  static inline std::atomic<unsigned long> s_xWindow{0};

  Display* m_display = nullptr;
  unsigned long m_xWindow = 0;
  HWND m_main = nullptr;
  HWND m_host = nullptr;
  ReportList m_reports;
  ReportList m_hostReports;
  std::function<void(DWORD)> m_onReport;
};

}  // namespace orva::test
