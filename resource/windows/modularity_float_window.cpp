/*
 * Makes the one float window under a lock and turns a click on its control named Modularity into
 * showing the download window, whose handle is created then if it has none.
 */
#include "resource/windows/modularity_float_window.h"

#include <mutex>

#include "resource/windows/modularity_download.h"

CModularityFloatWindow* CModularityFloatWindow::GetInstance() {
  static std::mutex lock;
  static CModularityFloatWindow* instance = nullptr;
  std::lock_guard guard(lock);
  if (instance == nullptr) instance = new CModularityFloatWindow();
  return instance;
}

HWND CModularityFloatWindow::Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) {
  return DuiLib::WindowImplBase::Create(owner, name, style, exStyle, 0, 0, 0, 0);
}

void CModularityFloatWindow::Notify(DuiLib::TNotifyUI& msg) {
  // The sender is tested for null before its name is read.
  if (msg.sType != L"click" || msg.pSender == nullptr || msg.pSender->GetName().CompareNoCase(L"Modularity") != 0) {
    return;
  }
  WriteModularityClickLine(msg);
  CModularityDownload::GetInstance()->ShowWindow(true, true);
}
