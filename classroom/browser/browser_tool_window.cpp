/*
 * Runs a pop-up over the slide show's monitor and the child windows in which the browser library
 * shows pages. RegisterHostClass has to come first, because it supplies the class and instance
 * that MakeHost uses. CreateOnMonitor then makes the window, whose InitWindow makes the hosts, and
 * fits both to the monitor; RunToolIn loads a page and runs its script. Messages to a host arrive
 * in the static HostWndProc, which finds its object through the window's user data. Derived
 * classes steer the shared steps through virtual methods such as Hosts and StaysHiddenWhenMade.
 */
#include "classroom/browser/browser_tool_window.h"

#include "app/browser/zv_cef_lib.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/shell_providers.h"
#include "app/services/show_services.h"
#include "app/tools/add_tool_script.h"
#include "app/tools/local_player_url_builder.h"
#include "platform/dui/control_ui.h"
#include "platform/win/copy_data.h"
#include "platform/win/cursor.h"
#include "platform/win/debug_output.h"
#include "platform/win/messages.h"
#include "platform/win/thread_identity.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"

namespace {

constexpr int kShowPage = 5;
constexpr const char* kPageEventTag = "subjecttool";
constexpr ULONG_PTR kPageEventCodes[] = {8, 10};
// Raising changes the stacking order alone: size, position and keyboard focus stay as they are, so
// the show keeps its keys.
constexpr UINT kRaiseFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;

bool FromThisProcess(HWND sender) {
  DWORD process = 0;
  // The thread id is 0 when the sender's window no longer exists, so the process id is compared
  // only after a lookup that worked.
  return sender != nullptr && ::GetWindowThreadProcessId(sender, &process) != 0 && process == ::GetCurrentProcessId();
}

bool IsPageEvent(ULONG_PTR code) {
  for (ULONG_PTR event : kPageEventCodes) {
    if (code == event) return true;
  }
  return false;
}

// The page's text as it came, without the terminator a sender may have counted.
std::string PayloadText(const COPYDATASTRUCT& copy) {
  // The length is given explicitly because copy data need not end in a zero. Three bytes holding
  // "ab" and a zero become "ab"; the caller has to rule out a null lpData.
  std::string text(static_cast<const char*>(copy.lpData), copy.cbData);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace

CBrowserToolWindow::CBrowserToolWindow(const wchar_t* windowClass, const wchar_t* skinFile, const wchar_t* hostClass)
    : m_windowClass(windowClass), m_skinFile(skinFile), m_hostClass(hostClass) {}

bool CBrowserToolWindow::HasWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

void CBrowserToolWindow::RegisterHostClass(HINSTANCE instance) {
  m_instance = instance;
  WNDCLASSEX hostClass;
  hostClass.style = CS_HREDRAW | CS_VREDRAW;
  hostClass.lpfnWndProc = &CBrowserToolWindow::HostWndProc;
  hostClass.hInstance = instance;
  hostClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  hostClass.lpszClassName = m_hostClass.c_str();
  RegisterClassEx(&hostClass);
}

HWND CBrowserToolWindow::MakeHost() {
  // The object travels as the creation parameter, which HostWndProc stores on WM_NCCREATE.
  const HWND host =
      CreateWindowEx(0, m_hostClass.c_str(), L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd, nullptr, m_instance, this);
  if (host != nullptr) ::ShowWindow(host, SW_HIDE);
  return host;
}

void CBrowserToolWindow::MakeHosts() { m_host = MakeHost(); }

void CBrowserToolWindow::InitWindow() { MakeHosts(); }

DuiLib::CControlUI* CBrowserToolWindow::CreateControl(const wchar_t* name) {
  if (std::wstring(name) == L"GifAnim") return new CGifAnimUI;
  return nullptr;
}

void CBrowserToolWindow::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType == L"click" && msg.pSender != nullptr && msg.pSender->GetName() == L"btn_close") {
    const std::wstring line = msg.sType.Str() + L"\t\t" + msg.pSender->GetName().Str() + L"\r\n";
    OutputDebugStringW(line.c_str());
    Close();
  }
}

void CBrowserToolWindow::PlaceOverShowMonitor() {
  const RECT monitor = MonitorRectNearest(SlideShow().SlideShowWindow());
  // A monitor spanning 1920 to 3840 across and 0 to 1080 down gives 1920 by 1080. The window goes
  // to 1920, 0, but the hosts go to 0, 0, since a child's position counts from its parent's
  // corner.
  m_monitor = {monitor.right - monitor.left, monitor.bottom - monitor.top};
  ::SetWindowPos(m_hWnd, nullptr, monitor.left, monitor.top, m_monitor.cx, m_monitor.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND host : Hosts()) {
    ::SetWindowPos(host, nullptr, 0, 0, m_monitor.cx, m_monitor.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
}

void CBrowserToolWindow::CreateOnMonitor() {
  if (!HasWindow()) {
    // A window that waits hidden for its page is made hidden: shown for the moment until it is hidden, it lay
    // over the whole show, over the tool bar too, and took the click the teacher made there meanwhile.
    const DWORD style = StaysHiddenWhenMade() ? WS_POPUP : WS_POPUP | WS_VISIBLE;
    if (Create(SlideShow().SlideShowWindow(), m_windowClass.c_str(), style, WS_EX_TOOLWINDOW) == nullptr) {
      return;
    }
    PlaceOverShowMonitor();
  } else if (ReplacesExistingWindow()) {
    // An existing window is moved to the show's monitor only when the derived class asks for it;
    // otherwise it keeps its place and is just raised.
    PlaceOverShowMonitor();
  }
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, kRaiseFlags);
  for (HWND host : Hosts()) CZvCefLib::GetInstance()->SizeChange(host);
  if (StaysHiddenWhenMade()) ShowWindow(false, true);
}

void CBrowserToolWindow::Refresh() {
  if (!HasWindow()) return;
  if (SlideShow().IsSlideShowRunning()) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  } else {
    Close();
  }
}

void CBrowserToolWindow::RaiseWithoutActivation(HWND window) {
  if (window != nullptr) ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kRaiseFlags);
}

void CBrowserToolWindow::RunToolIn(HWND host, int slot, bool toolFlag, const std::wstring& toolUrl,
                                   const std::wstring& option) {
  m_option = option;
  const std::wstring page = CLocalPlayerUrlBuilder::GetInstance()->BuildToolPageUrl(toolFlag);
  const std::wstring script = BuildAddToolScript(toolUrl, option);
  CZvCefLib& library = *CZvCefLib::GetInstance();
  library.Init();
  RaiseWithoutActivation(host);
  ::ShowWindow(host, SW_SHOWNOACTIVATE);
  // When the slot already holds this host, the tool page is there and the script runs directly.
  // Otherwise the page is loaded and the slot recorded, so that the next call takes the short way,
  // and the script goes through ExecuteJSLoaded because the page is only starting to load.
  if (library.SlotHolds(slot, host)) {
    library.ExecuteJS(host, script);
  } else {
    library.ShowOsrWindow(host, page);
    library.RecordInSlot(slot, host);
    library.ExecuteJSLoaded(host, script);
  }
  library.SizeChange(host);
  library.ShowWindow(host, kShowPage);
}

void CBrowserToolWindow::DestroyHost(HWND& host) {
  if (host == nullptr) return;
  // The library is told first, while the handle it knows the page by still names a window. The
  // host is passed by reference so that the owner's handle becomes null and a second call does
  // nothing.
  CZvCefLib::GetInstance()->CloseByWnd(host);
  ::DestroyWindow(host);
  host = nullptr;
}

LRESULT CBrowserToolWindow::HostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE && lParam != 0) {
    ::SetWindowLongPtr(window, GWLP_USERDATA,
                       reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams));
  }
  // Null for messages that come before WM_NCCREATE has stored the object, and again on
  // WM_NCDESTROY, so each use of owner needs a null test.
  auto* owner = message == WM_NCDESTROY
                    ? nullptr
                    : reinterpret_cast<CBrowserToolWindow*>(::GetWindowLongPtr(window, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4) return 0;
      break;
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (copy == nullptr || !FromThisProcess(reinterpret_cast<HWND>(wParam))) return 0;
      if (IsPageEvent(copy->dwData)) {
        // An event without data, or of 1 MiB or more, is dropped but still answered with 0; it
        // does not go on to DefWindowProc.
        if (copy->lpData != nullptr && copy->cbData < kMaxPageEventBytes) {
          ShowPageEventsSlot::Get().OnExamEvent(static_cast<int>(copy->dwData), PayloadText(*copy), kPageEventTag);
        }
        return 0;
      }
      // A raise request that this window's class does not answer gets the default handling, like
      // other unknown codes.
      if (copy->dwData == kRaiseRequest && owner != nullptr && owner->AnswersRaiseRequest()) {
        RaiseWithoutActivation(window);
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return ::DefWindowProc(window, message, wParam, lParam);
}
