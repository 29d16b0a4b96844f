/*
 * Keeps a mask over the main window up to date with the hand-out's counts by polling. ShowWindow
 * makes the window when there is none and starts a one-second timer on the "saving" control. Each
 * tick passes through OnDispatchTimer to PollDispatch, which reads the counts, draws them through
 * ShowDispatchProgress and closes the window once nothing is being dispatched. InitWindow finds
 * the controls while the window is being created, so creation has to come before the timer.
 */
#include "resource/upload/dispatch/progress_updating_ui.h"

#include <string>

#include "app/controls/main_window.h"
#include "app/services/tablet_app_updater.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kInstalledText = 15501;
constexpr int kInstallingText = 15502;
constexpr int kFailedText = 15503;
constexpr int kCountSuffixText = 15504;

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

}  // namespace

// A failed tablet counts as done: 3 succeeded, 1 failed and 2 dispatching give 4 * 100 / 6 = 66.
int DispatchPosition(int succeeded, int failed, int dispatching) {
  // 64-bit sums: the assistant's counts are its own and may be anything.
  const long long total = static_cast<long long>(succeeded) + failed + dispatching;
  if (total <= 0) return -1;
  // The product needs 64 bits too: from 21,474,837 tablets done, times 100 no longer fits an int.
  return static_cast<int>((static_cast<long long>(succeeded) + failed) * 100 / total);
}

void CProgressUpdatingUI::ShowWindow(bool show, bool takeFocus) {
  if (!m_hWnd || !::IsWindow(m_hWnd)) {
    HWND owner = ApplicationMainWindow();
    Create(owner, L"CProgressUpdatingUI", WS_POPUP, 0);
    RECT over{};
    // Without a main window the mask keeps the place and size that Create gave it.
    if (owner != nullptr && ::GetWindowRect(owner, &over)) {
      ::MoveWindow(m_hWnd, over.left, over.top, over.right - over.left, over.bottom - over.top, TRUE);
    }
  }
  // Runs whatever `show` is, so a hidden window polls too and can close itself.
  if (m_saving != nullptr) m_PaintManager.SetTimer(m_saving, kDispatchTimer, kDispatchMs);
  WindowImplBase::ShowWindow(show, takeFocus);
}

void CProgressUpdatingUI::InitWindow() {
  m_saving = m_PaintManager.FindControl(L"saving");
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(m_PaintManager.FindControl(L"progress"));
  if (m_saving != nullptr) m_saving->OnEvent += DuiLib::MakeDelegate(this, &CProgressUpdatingUI::OnDispatchTimer);
}

void CProgressUpdatingUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr || msg.pSender->GetName() != L"exit") return;
  OutputDebugStringW((std::wstring(msg.sType.GetData()) + L"\t\t" + msg.pSender->GetName().GetData() + L"\n").c_str());
  Close();
}

LRESULT CProgressUpdatingUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // The mask closes by itself when the hand-out ends, or by its own button; Alt+F4 would leave it unexplained.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    // Marked as handled so that the default processing never sees the key and turns it into a
    // close.
    handled = true;
    return 0;
  }
  return WindowImplBase::MessageHandler(message, wParam, lParam, handled);
}

bool CProgressUpdatingUI::OnDispatchTimer(void* event) {
  const auto* ui = static_cast<const DuiLib::TEventUI*>(event);
  if (ui != nullptr && ui->Type == DuiLib::UIEVENT_TIMER && ui->wParam == kDispatchTimer) PollDispatch();
  // True lets the control go on to its own handling of the event.
  return true;
}

void CProgressUpdatingUI::PollDispatch() {
  const STabletDispatchProgress progress = TabletAppUpdaterSlot::Get().GetProgress();
  // A non-zero result leaves the labels and the bar as they were; the test of the dispatching
  // count below still runs.
  if (progress.result == 0) {
    const int position = DispatchPosition(progress.succeeded, progress.failed, progress.dispatching);
    if (position >= 0) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
               L"DispatchProgress:succeed_num:%d failed_num:%d dispatching_num:%d pos:%d", progress.succeeded,
               progress.failed, progress.dispatching, position);
      ShowDispatchProgress(progress.succeeded, progress.dispatching, progress.failed, position);
    }
  }
  // Tested after drawing, so the last counts are set before the window goes: 5, 0 and 0 put the
  // bar at 100 and close it in the same tick.
  if (progress.dispatching != 0) return;
  if (m_saving != nullptr) m_PaintManager.KillTimer(m_saving, kDispatchTimer);
  Close();
}

void CProgressUpdatingUI::SetCountText(const wchar_t* label, int prefixText, int count) {
  DuiLib::CControlUI* control = m_PaintManager.FindControl(label);
  if (control == nullptr) return;
  control->SetText((Text(prefixText) + std::to_wstring(count) + Text(kCountSuffixText)).c_str());
}

void CProgressUpdatingUI::ShowDispatchProgress(int succeeded, int dispatching, int failed, int position) {
  SetCountText(L"InstallSuccess", kInstalledText, succeeded);
  SetCountText(L"Installing", kInstallingText, dispatching);
  SetCountText(L"InstallFail", kFailedText, failed);
  if (m_progress != nullptr) m_progress->SetValue(position);
}
