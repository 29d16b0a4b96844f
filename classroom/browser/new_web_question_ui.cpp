/*
 * Runs one tool page in a single host and keeps the host, the browser's page and the outer window
 * shown or hidden together. Running a tool sets m_inUse; until that flag is set, showing, hiding
 * and the visibility query do nothing. The methods that touch the host return early without a
 * window, so RunWebQuestionTool makes the window before it runs the tool.
 */
#include "classroom/browser/new_web_question_ui.h"

#include <mutex>

#include "app/browser/zv_cef_lib.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kToolSlot = 2;
constexpr int kShowPage = 5;
constexpr int kHidePage = 0;

}  // namespace

CNewWebQuestionUI::CNewWebQuestionUI()
    : CQuestionWindow(L"NewWebQuestionUI", L"ScreenTool\\NewWordActivate.xml", L"NewWebQuestion") {}

CNewWebQuestionUI* CNewWebQuestionUI::GetInstance() {
  static std::mutex lock;
  static CNewWebQuestionUI* instance = nullptr;
  if (instance == nullptr) {
    std::lock_guard<std::mutex> guard(lock);
    if (instance == nullptr) instance = new CNewWebQuestionUI;
  }
  return instance;
}

// Writes handled for every message, so a value left by the caller cannot claim a message other
// than the display change.
LRESULT CNewWebQuestionUI::HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled) {
  handled = message == WM_DISPLAYCHANGE;
  if (handled) CreateOnMonitor();
  return 0;
}

void CNewWebQuestionUI::RunWebQuestionTool(const std::wstring& url, const std::wstring& option) {
  CreateOnMonitor();
  RunTool(url, option);
}

void CNewWebQuestionUI::RunTool(const std::wstring& toolUrl, const std::wstring& option) {
  if (!HasWindow()) return;
  m_inUse = true;
  RunToolIn(m_host, kToolSlot, true, toolUrl, option);
}

void CNewWebQuestionUI::ExecuteJS(const std::wstring& script) {
  if (!HasWindow()) return;
  CZvCefLib::GetInstance()->Init();
  CZvCefLib::GetInstance()->ExecuteJS(m_host, script);
}

void CNewWebQuestionUI::ShowBrowser() {
  if (!m_inUse || !HasWindow()) return;
  ::ShowWindow(m_host, SW_SHOWNOACTIVATE);
  CZvCefLib::GetInstance()->ShowWindow(m_host, kShowPage);
  ShowWindow(true, false);
}

void CNewWebQuestionUI::HideBrowser() {
  if (!m_inUse || !HasWindow()) return;
  ::ShowWindow(m_host, SW_HIDE);
  CZvCefLib::GetInstance()->ShowWindow(m_host, kHidePage);
  ShowWindow(false, false);
}

void CNewWebQuestionUI::ResetHost(HWND window) {
  if (!HasWindow()) return;
  m_inUse = true;
  CZvCefLib& library = *CZvCefLib::GetInstance();
  library.Init();
  if (window == nullptr || window != m_host) return;
  ::ShowWindow(m_host, SW_HIDE);
  library.ShowWindow(m_host, kHidePage);
  // The host is already hidden here, so the switch to the blank page is not seen.
  library.ForgetSlot(kToolSlot);
  library.ShowOsrWindow(m_host, L"about:blank");
}

// Both tests are needed: HideBrowser leaves m_inUse set, so only the visibility check tells a
// hidden tool from a shown one.
HWND CNewWebQuestionUI::IsActiveWindow(bool& active) const {
  if (!HasWindow() || !::IsWindowVisible(m_hWnd) || !m_inUse) return nullptr;
  active = true;
  return m_hWnd;
}
