#include "app/controls/message_ppt_stop.h"

#include <mutex>

#include "app/controls/main_window.h"
#include "app/controls/message_box_parts.h"
#include "app/controls/shell_providers.h"
#include "platform/dui/language.h"
#include "platform/win/layered_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kTitleText = 121005;
constexpr int kContentText = 136028;
constexpr int kButtonsText = 127008;

// The window manager lifts a dialog with its own line of owners only: owned by the show while the ink's panel lies
// over it, the box would bring the show up over the teacher's ink, which then vanished under the shade.
HWND OwnerOver(HWND show) {
  const HWND panel = FindWindow(L"CPanelWindowUI", nullptr);
  return panel && IsWindowVisible(panel) ? panel : show;
}

}  // namespace

CMessagePPTStop* CMessagePPTStop::GetInstance() {
  static CMessagePPTStop* instance = nullptr;
  static std::mutex lock;
  if (!instance) {
    std::lock_guard guard(lock);
    if (!instance) instance = new CMessagePPTStop;
  }
  return instance;
}

void CMessagePPTStop::Show() {
  if (m_hWnd && IsWindow(m_hWnd)) {
    ShowWindow(true, true);
    return;
  }
  // Shown only once it covers the show's monitor: a box mapped where it was made could be kept on
  // the teacher's monitor by the window manager.
  const HWND show = SlideShow().SlideShowWindow();
  Create(show && IsWindow(show) ? OwnerOver(show) : ApplicationMainWindow(), L"MessagePPTStop", WS_POPUP, 0);
  const RECT monitor = MonitorRectNearest(show);
  m_monitorSize = {monitor.right - monitor.left, monitor.bottom - monitor.top};
  MoveWindow(m_hWnd, monitor.left, monitor.top, m_monitorSize.cx, m_monitorSize.cy, TRUE);
  const DuiLib::CDuiString buttons = DuiLib::CLanguage::GetText(kButtonsText);
  FillMessageBox(m_PaintManager, {DuiLib::CLanguage::GetText(kTitleText).Str(),
                                  DuiLib::CLanguage::GetText(kContentText).Str(), kMessageBoxQuestion, buttons});
  SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(true, true);
}

// The box's shade dims the show it asks about; the slide stays in sight under it.
void CMessagePPTStop::InitWindow() { orva::win::SetSeeThroughWhereBlended(m_hWnd); }

void CMessagePPTStop::PostAnswer(LPARAM answer) {
  HWND main = ApplicationMainWindow();
  if (main) {
    ::PostMessage(main, kUiCommandMessage, kPresentationStoppedAnswer, answer);
  } else {
    PostThreadMessage(GetCurrentThreadId(), kUiCommandMessage, kPresentationStoppedAnswer, answer);
  }
}

void CMessagePPTStop::Dismiss() {
  PostAnswer(1);
  PostMessage(WM_CLOSE);
}

void CMessagePPTStop::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  if (msg.pSender->GetName() == L"btn_close") {
    Dismiss();
  } else if (ButtonClicked(msg) >= 0) {
    PostAnswer(m_result == 50 ? 0 : 1);
    Close(static_cast<UINT>(m_result));
  }
}
