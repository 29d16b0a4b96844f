/*
 * Keeps a small popup at the player's lower right that inserts the previewed question. The path is
 * stored by SetInfo beforehand; a click then travels from Notify to AddQuestion, which hands that
 * path to the controller manager and hides the player. The native window is made by PlaceBeside on
 * first use, so HideIfMade must cope with there being none.
 */
#include "misc/courseplayer/add_question_window.h"

#include "app/browser/cef_param.h"
#include "core/helpers/process_singleton.h"
#include "misc/courseplayer/course_play_ui.h"
#include "misc/help/click_trace.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

// From the player's right and bottom edges; a maximised player has no frame to count.
constexpr POINT kFromCorner{150, 70};
constexpr POINT kFromMaximisedCorner{144, 76};

}  // namespace

CAddQuestionWindow* CAddQuestionWindow::GetInstance() { return ProcessSingleton<CAddQuestionWindow>(); }

void CAddQuestionWindow::SetInfo(const std::wstring& path, const std::wstring& title,
                                 const std::wstring& identifier) {
  m_path = path;
  m_title = title;
  m_identifier = identifier;
}

bool CAddQuestionWindow::SetAddQuestionWindowInfo(const std::wstring& path, const std::wstring& title,
                                                  const std::wstring& identifier) {
  SetInfo(path, title, identifier);
  return true;
}

void CAddQuestionWindow::PlaceBeside(HWND player, const RECT& playerRect, bool maximised, bool mainMinimised) {
  if (GetHWND() == nullptr) Create(player, L"AddSlideWindow", WS_POPUP, WS_EX_TOOLWINDOW);
  if (GetHWND() == nullptr) return;
  // With kSize of 86 by 38, a normal player ending at (1720, 960) puts the window at (1570, 890),
  // leaving 64 pixels on the right and 32 below.
  const POINT& from = maximised ? kFromMaximisedCorner : kFromCorner;
  SetWindowPos(GetHWND(), nullptr, playerRect.right - from.x, playerRect.bottom - from.y, kSize.cx, kSize.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(!mainMinimised, false);
}

void CAddQuestionWindow::HideIfMade() {
  if (GetHWND() != nullptr) ShowWindow(false, false);
}

// Only the path goes into the record, so it must still be the previewed question's when the button
// is clicked.
void CAddQuestionWindow::AddQuestion() {
  CCefParam record;
  record.cefPath = m_path;
  CPPTControllerManager::GetInstance()->InsertQuestionByThread(record.ToJson(), nullptr);
  CCoursePlayUI::GetInstance()->HideWindow();
}

void CAddQuestionWindow::Notify(DuiLib::TNotifyUI& msg) {
  if (IsTracedClickOn(msg, L"AddQuestion")) AddQuestion();
}
