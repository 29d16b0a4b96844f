/*
 * Drives two browser hosts in one window: one for tool pages and scripts, one for plain addresses.
 * Running a tool or showing an address marks that host and the window in use, and ShowUsed later
 * reads these flags to decide what to show or hide. HideHost clears one host's flag, and Close
 * clears all of them with the window. RunTool and ShowUrl need an existing window; the two
 * interface calls, RunWordCardTool and ShowWordCardOnMonitor, create it first.
 */
#include "classroom/browser/new_word_activate_ui.h"

#include <mutex>

#include "app/browser/zv_cef_lib.h"
#include "classroom/catalogue/subject_tool_config.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kToolSlot = 1;
constexpr int kPageSlot = 3;
constexpr int kShowPage = 5;
constexpr int kHidePage = 0;
constexpr const wchar_t* kPageChangedScript = L"player.startFlow('NotifyForWordCard', {type: 'ChangePage'});";

}  // namespace

CNewWordActivateUI::CNewWordActivateUI()
    : CBrowserToolWindow(L"NewWordActivateUI", L"ScreenTool\\NewWordActivate.xml", L"NewWordActivateWebWindow") {}

CNewWordActivateUI* CNewWordActivateUI::GetInstance() {
  static std::mutex lock;
  static CNewWordActivateUI* instance = nullptr;
  if (instance == nullptr) {
    std::lock_guard<std::mutex> guard(lock);
    if (instance == nullptr) instance = new CNewWordActivateUI;
  }
  return instance;
}

void CNewWordActivateUI::MakeHosts() {
  m_host = MakeHost();
  m_pageHost = MakeHost();
}

// Keyboard focus goes to the outer window, not the host. The outer window is raised last, after
// its host.
void CNewWordActivateUI::FocusAndRaise(HWND host) {
  ::SetFocus(m_hWnd);
  RaiseWithoutActivation(host);
  RaiseWithoutActivation(m_hWnd);
}

void CNewWordActivateUI::RunWordCardTool(const std::wstring& url, const std::wstring& option) {
  CreateOnMonitor();
  RunTool(url, option);
}

void CNewWordActivateUI::ShowWordCardOnMonitor(HWND, const std::wstring& json) {
  CreateOnMonitor();
  ShowWordCard(json);
}

void CNewWordActivateUI::RunTool(const std::wstring& toolUrl, const std::wstring& option) {
  if (!HasWindow()) return;
  m_toolHostInUse = m_windowInUse = true;
  RunToolIn(m_host, kToolSlot, false, toolUrl, option);
  FocusAndRaise(m_host);
}

// The catalogue should be loaded before this call: GetToolValue only looks in the component table
// and gives an empty address when the key is not there.
void CNewWordActivateUI::ShowWordCard(const std::wstring& content) {
  RunTool(SubjectToolConfig::GetInstance()->GetToolValue(kWordCardTool), content);
}

void CNewWordActivateUI::ShowUrl(const std::wstring& address) {
  if (!HasWindow()) return;
  m_pageHostInUse = m_windowInUse = true;
  CZvCefLib& library = *CZvCefLib::GetInstance();
  library.Init();
  RaiseWithoutActivation(m_pageHost);
  ::ShowWindow(m_pageHost, SW_SHOWNOACTIVATE);
  library.ShowByOsrUrlInSlot3(m_pageHost, address);
  library.SizeChange(m_pageHost);
  library.ShowWindow(m_pageHost, kShowPage);
  FocusAndRaise(m_pageHost);
}

// Tests the host itself, not its in-use flag, so a tool page that is hidden still hears of the
// page change.
void CNewWordActivateUI::NotifyPageChange() {
  if (m_host != nullptr) CZvCefLib::GetInstance()->ExecuteJS(m_host, kPageChangedScript);
}

void CNewWordActivateUI::ExecuteJS(const std::wstring& script) {
  if (m_host != nullptr) CZvCefLib::GetInstance()->ExecuteJS(m_host, script);
}

void CNewWordActivateUI::RunScriptCallback(const std::wstring& first, const std::wstring& second) {
  if (m_host != nullptr) CZvCefLib::GetInstance()->ExecuteJSCallBack(m_host, first, second);
}

void CNewWordActivateUI::HideHost(HWND window) {
  if (!HasWindow() || window == nullptr) return;
  m_windowInUse = true;
  CZvCefLib& library = *CZvCefLib::GetInstance();
  library.Init();
  // Each host is paired with a pointer to its flag, so the match clears the member itself. A
  // handle that is neither host changes no host.
  for (auto [host, inUse] : {std::pair{m_host, &m_toolHostInUse}, std::pair{m_pageHost, &m_pageHostInUse}}) {
    if (window != host) continue;
    ::ShowWindow(host, SW_HIDE);
    library.ShowWindow(host, kHidePage);
    *inUse = false;
  }
}

void CNewWordActivateUI::ShowAll() { ShowUsed(true); }

void CNewWordActivateUI::HideAll() { ShowUsed(false); }

void CNewWordActivateUI::ShowUsed(bool show) {
  if (!HasWindow()) return;
  // The flags are copied here, since showing and hiding must not change them: ShowAll after
  // HideAll brings back the same hosts.
  for (auto [host, inUse] : {std::pair{m_host, m_toolHostInUse}, std::pair{m_pageHost, m_pageHostInUse}}) {
    if (!inUse) continue;
    ::ShowWindow(host, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    CZvCefLib::GetInstance()->ShowWindow(host, show ? kShowPage : kHidePage);
  }
  if (m_windowInUse) ShowWindow(show, false);
}

void CNewWordActivateUI::Close() {
  // A window made later starts with nothing in use, so ShowAll skips its hosts until something is
  // put in them.
  m_toolHostInUse = m_pageHostInUse = m_windowInUse = false;
  DestroyHost(m_host);
  DestroyHost(m_pageHost);
  // At once, so that a window made right after this one is a new one, with its hosts.
  if (HasWindow()) ::DestroyWindow(m_hWnd);
}
