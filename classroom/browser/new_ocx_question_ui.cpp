/*
 * Shows a question's local page in the single question window, which lives for the whole run once
 * GetInstance has made it. RecreateOnShowMonitor prepares the window over the show; ShowQuestion
 * then places it, loads the page and shows the host, and does nothing if no window exists yet.
 * ResetPage blanks the page between questions.
 */
#include "classroom/browser/new_ocx_question_ui.h"

#include <mutex>

#include "app/browser/zv_cef_lib.h"
#include "app/controls/shell_providers.h"
#include "app/tools/local_player_url_builder.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kShowWithoutActivation = 4;

}  // namespace

CNewOcxQuestionUI::CNewOcxQuestionUI()
    : CQuestionWindow(L"NewOcxQuestionUI", L"ScreenTool\\NewOcxQuestionUI.xml", L"NewOcxQuestion") {}

CNewOcxQuestionUI* CNewOcxQuestionUI::GetInstance() {
  static std::mutex lock;
  static CNewOcxQuestionUI* instance = nullptr;
  if (instance == nullptr) {
    std::lock_guard<std::mutex> guard(lock);
    if (instance == nullptr) instance = new CNewOcxQuestionUI;
  }
  return instance;
}

// The window was left hidden when it was made: a question with a rectangle
// brings it up there, without taking the show's keyboard.
void CNewOcxQuestionUI::ShowQuestion(const std::wstring& folder, int x, int y, int width, int height) {
  if (!HasWindow()) return;
  m_inUse = true;
  CZvCefLib& library = *CZvCefLib::GetInstance();
  library.Init();
  ::SetWindowPos(m_host, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
  // With a show whose left edge is at 1920, an x of 100 puts the window at 2020. The window itself
  // now carries the offset, so the host moves back to its corner. A zero width or height skips
  // this step and leaves the window's own visibility unchanged.
  if (width != 0 && height != 0) {
    RECT show{};
    if (HWND window = SlideShow().SlideShowWindow()) ::GetWindowRect(window, &show);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, show.left + x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::SetWindowPos(m_host, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::ShowWindow(m_host, SW_SHOWNOACTIVATE);
  const std::wstring url = CLocalPlayerUrlBuilder::GetInstance()->BuildLocalPlayerUrl(folder, false, false, L"");
  library.SizeChange(m_host);
  library.ShowByUrl(m_host, url);
  library.ShowWindow(m_host, kShowWithoutActivation);
}

void CNewOcxQuestionUI::ResetPage() {
  // Before the first ShowQuestion there is no page to blank, so m_inUse spares the library the
  // call.
  if (m_inUse && HasWindow()) CZvCefLib::GetInstance()->ShowByUrl(m_host, L"about:blank");
}

void CNewOcxQuestionUI::RecreateOnShowMonitor() {
  CreateOnMonitor();
  ResetPage();
}

