/*
 * Runs a toolkit window with one browser host window inside it, whose handle is the key for every
 * call to the browser library. InitWindow makes the host from the class that RegisterHostClass
 * registered, so registration has to come first. Loading goes through Navigate and then shows and
 * sizes the browser, while HideWindow and ShowAndFocus handle the outer window. Messages sent to
 * the host arrive in CefHostWndProc, which finds its owner through the host's user data and passes
 * copy-data on to HandleMessage.
 */
#include "resource/preview/host/base_window_with_cef.h"

#include "app/browser/zv_cef_lib.h"
#include "core/log/log.h"
#include "platform/dui/container_ui.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/copy_data.h"
#include "platform/win/cursor.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"

namespace {

constexpr int kShowBrowser = 5;
constexpr int kHideBrowser = 0;

}  // namespace

CBaseWindowWithCef::CBaseWindowWithCef(const wchar_t* windowClass, const wchar_t* hostClass, const wchar_t* skinFile)
    : m_windowClass(windowClass), m_hostClass(hostClass), m_skinFile(skinFile) {}

HWND CBaseWindowWithCef::MainFrame() {
  CWnd* main = AfxGetMainWnd();
  return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

// The rectangle stays all zero while there is no main frame, so callers can get an empty one.
RECT CBaseWindowWithCef::MainFrameRect() {
  RECT frame{};
  if (HWND main = MainFrame()) ::GetWindowRect(main, &frame);
  return frame;
}

void CBaseWindowWithCef::RegisterHostClass(HINSTANCE instance) {
  m_instance = instance;
  WNDCLASSEX hostClass;
  hostClass.style = CS_HREDRAW | CS_VREDRAW;
  hostClass.lpfnWndProc = &CBaseWindowWithCef::CefHostWndProc;
  hostClass.hInstance = instance;
  hostClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  hostClass.lpszClassName = m_hostClass.c_str();
  RegisterClassEx(&hostClass);
}

void CBaseWindowWithCef::InitWindow() {
  m_mainContainer = dynamic_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"MainContainer"));
  if (m_mainContainer == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s: the skin has no MainContainer", m_windowClass.c_str());
  }
  // The host starts with no size and stays invisible to the eye until someone places it; the last
  // argument below, this, is what CefHostWndProc stores as the owner.
  const DWORD style = (m_popupHost ? WS_POPUP : WS_CHILD) | WS_VISIBLE;
  m_host = CreateWindowEx(0, m_hostClass.c_str(), L"", style, 0, 0, 0, 0, m_hWnd, nullptr, m_instance, this);
}

void CBaseWindowWithCef::SetContent(DuiLib::CControlUI* content) {
  // The container is emptied first, so it holds one content at a time; the window is then placed
  // even when the skin has no container.
  if (m_mainContainer != nullptr) {
    m_mainContainer->RemoveAll();
    m_mainContainer->Add(content);
  }
  PlaceOverFrame(true);
}

bool CBaseWindowWithCef::Navigate(const std::wstring& url) {
  CZvCefLib* library = CZvCefLib::GetInstance();
  library->Init();
  // An empty address ends the test before the library is asked, so the present page stays and the
  // result is false.
  return !url.empty() && library->ShowByOsrUrlInSlot2(m_host, url);
}

void CBaseWindowWithCef::ShowAndSizeBrowser() {
  CZvCefLib::GetInstance()->ShowWindow(m_host, kShowBrowser);
  CZvCefLib::GetInstance()->SizeChange(m_host);
}

void CBaseWindowWithCef::LoadUrl(const std::wstring& url) {
  Navigate(url);
  ShowAndSizeBrowser();
}

void CBaseWindowWithCef::LoadUrlAndRunScript(const std::wstring& url, const std::wstring& script) {
  const bool newPage = Navigate(url);
  if (!url.empty() && !script.empty()) {
    // A new page cannot run the script until it has loaded, so the script is queued for the load;
    // otherwise the page is already there and takes it at once. With an empty address neither
    // happens.
    newPage ? CZvCefLib::GetInstance()->ExecuteJSLoaded(m_host, script)
            : CZvCefLib::GetInstance()->ExecuteJS(m_host, script);
  }
  ShowAndSizeBrowser();
}

void CBaseWindowWithCef::SaveSubjectTool() { CZvCefLib::GetInstance()->ExecuteJS(m_host, L"SaveSubjectTool();"); }

void CBaseWindowWithCef::HideBrowser() { CZvCefLib::GetInstance()->ShowWindow(m_host, kHideBrowser); }

LRESULT CBaseWindowWithCef::HideWindow() {
  if (!::IsWindowVisible(m_hWnd)) return 0;
  // The focus moves to the main frame while this window is still visible, so that it does not stay
  // on a window about to be hidden.
  if (HWND main = MainFrame()) ::SetFocus(main);
  const LONG style = ::GetWindowLong(m_hWnd, GWL_STYLE);
  // Takes off only the maximised bit, leaving the other styles as they were.
  if (style & WS_MAXIMIZE) ::SetWindowLong(m_hWnd, GWL_STYLE, style & ~static_cast<LONG>(WS_MAXIMIZE));
  ShowWindow(false, true);
  ::ShowWindow(m_host, SW_HIDE);
  // A popup host is hidden as a window only; for a child host the browser library is told to hide
  // its browser too.
  if (!m_popupHost) HideBrowser();
  return 1;
}

void CBaseWindowWithCef::ShowAndFocus() {
  // Placing and showing are skipped for a window already on show, which then only takes the focus.
  if (!::IsWindowVisible(m_hWnd)) {
    PlaceOverFrame(true);
    ShowWindow(true, true);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  }
  ::SetFocus(m_hWnd);
}

void CBaseWindowWithCef::ShowHost() {
  const HWND main = MainFrame();
  if (!::IsWindowVisible(m_host) && !(main != nullptr && ::IsIconic(main))) ::ShowWindow(m_host, SW_SHOW);
}

LRESULT CBaseWindowWithCef::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A close request becomes an Escape key message to this same window, so it runs through the
  // derived window's key handling just as a real key press would.
  if (message == WM_COPYDATA && lParam != 0 &&
      reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData == kCloseRequest) {
    ::SendMessage(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    return 0;
  }
  return WindowImplBase::HandleMessage(message, wParam, lParam);
}

// The browser paints the whole host; the host only tells the browser when it
// moved or changed size, and hands the page's requests to its window.
LRESULT CBaseWindowWithCef::CefHostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE carries the pointer given to CreateWindowEx; storing it here lets later messages
  // find their window. Messages that come earlier find no owner.
  if (message == WM_NCCREATE && lParam != 0) {
    ::SetWindowLongPtr(window, GWLP_USERDATA,
                       reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams));
  }
  // While the host is being destroyed the owner is not looked up.
  auto* owner = message == WM_NCDESTROY
                    ? nullptr
                    : reinterpret_cast<CBaseWindowWithCef*>(::GetWindowLongPtr(window, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      return 0;
    case WM_MOVE:
    case WM_SIZE:
      // A hidden host does not trouble the browser; ShowAndSizeBrowser passes the size on when a
      // page is shown.
      if (::IsWindowVisible(window)) CZvCefLib::GetInstance()->SizeChange(window);
      break;
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      // A layout request is served here and still goes on to the owner, whose answer is returned;
      // a close request is acted on only by the owner.
      if (copy != nullptr && copy->dwData == kLayoutRequest) CZvCefLib::GetInstance()->SizeChange(window);
      if (owner != nullptr) return owner->HandleMessage(message, wParam, lParam);
      break;
    }
    default:
      break;
  }
  return ::DefWindowProc(window, message, wParam, lParam);
}
