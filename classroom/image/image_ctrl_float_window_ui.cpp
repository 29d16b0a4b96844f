/*
 * Keeps one small popup above the slide show and reports a click on it. CreateFloatWindow makes
 * the window with zero size; ShowFloatWindow then places, sizes and reveals it, so creation has to
 * come first. Showing and hiding do nothing when the window is not live. The picture path is
 * stored here as well as handed to the button, so it may be set before or after the button exists.
 */
#include "classroom/image/image_ctrl_float_window_ui.h"

#include <cwchar>

#include "classroom/image/image_scale_button.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"

bool CImageCtrlFloatWindowUI::IsLive() const { return GetHWND() != nullptr && IsWindow(GetHWND()); }

// Answers null for any class name but the scale button's; a path that was set earlier is handed
// over at once.
DuiLib::CControlUI* CImageCtrlFloatWindowUI::CreateControl(const wchar_t* name) {
  if (std::wstring_view(name) != CImageScaleButton::kClassName) return nullptr;
  m_scaleButton = new CImageScaleButton;
  if (!m_imagePath.empty()) m_scaleButton->SetImagePath(m_imagePath);
  return m_scaleButton;
}

void CImageCtrlFloatWindowUI::SetImagePath(const std::wstring& path) {
  m_imagePath = path;
  if (m_scaleButton != nullptr) m_scaleButton->SetImagePath(path);
}

void CImageCtrlFloatWindowUI::CreateFloatWindow() {
  if (IsLive()) return;
  // A pointer left from a former window must not outlive it.
  m_scaleButton = nullptr;
  Create(g_hSlideShowWnd.load(), GetWindowClassName(), WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 0, 0);
}

void CImageCtrlFloatWindowUI::ShowFloatWindow() {
  if (!IsLive()) return;
  const RECT monitor = GetSlideShowMonitorRect();
  // On a monitor whose right and bottom are 1920 and 1080 the window's corner lands at 1756, 992,
  // leaving 116 pixels free on the right and 40 below.
  SetWindowPos(GetHWND(), HWND_TOPMOST, monitor.right - kFromRight, monitor.bottom - kFromBottom, kSize, kSize,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  if (m_scaleButton != nullptr) m_scaleButton->Invalidate();
  m_shown = true;
}

void CImageCtrlFloatWindowUI::HideFloatWindow() {
  if (!IsLive()) return;
  ::ShowWindow(GetHWND(), SW_HIDE);
  m_shown = false;
}

void CImageCtrlFloatWindowUI::CloseFloatWindow() {
  if (IsLive()) DestroyWindow(GetHWND());
  m_scaleButton = nullptr;
  m_shown = false;
}

// The flag is already down when the callback runs, so a callback that reads Shown() gets false.
void CImageCtrlFloatWindowUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  if (wcscasecmp(msg.pSender->GetName().GetData(), L"btn_image") != 0) return;
  // Hidden, and said so: the flag tells the pager the pictures are back on screen.
  HideFloatWindow();
  if (m_callback) m_callback(std::wstring(), kImageDialogsRestore, nullptr);
}
