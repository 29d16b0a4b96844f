#include "misc/update/update_window_services.h"

#include "app/services/show_services.h"
#include "misc/help/about_menu.h"
#include "misc/update/update.h"
#include "misc/update/update_dialog_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

CUpdateDialogUI& Dialog() { return *CUpdateDialogUI::GetInstance(); }

}  // namespace

bool CUpdateWindowServices::HasUpdateWindow() { return Dialog().GetHWND() != nullptr; }

void CUpdateWindowServices::CreateUpdateWindow(HWND owner) {
  if (Dialog().GetHWND() == nullptr) Dialog().Create(owner, L"UpdateWindow", WS_POPUP, 0);
}

void CUpdateWindowServices::SetUpdateTexts(const SUpdateWindowTexts& texts) {
  Dialog().SetVersionText(texts.version);
  Dialog().SetUpdateLog(texts.description);
  Dialog().SetFilesSizeText(texts.size);
}

void CUpdateWindowServices::StartUpdateCountdown() { Dialog().StartCountdown(); }
void CUpdateWindowServices::SetUpdateState(int state) { Dialog().SetState(state); }

void CUpdateWindowServices::ShowUpdateWindowAt(const RECT& frame) {
  const HWND window = Dialog().GetHWND();
  if (window == nullptr) return;
  ::MoveWindow(window, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  ::ShowWindow(window, SW_SHOW);
}

void CUpdateWindowServices::HideUpdateWindow() {
  if (const HWND window = Dialog().GetHWND()) ::ShowWindow(window, SW_HIDE);
}

bool CUpdateWindowServices::IsUpdateWindowVisible() {
  const HWND window = Dialog().GetHWND();
  return window != nullptr && ::IsWindowVisible(window);
}

void CUpdateWindowServices::ShowUpdateProgress() {
  UpdateStatusRecord status = m_update.StatusCopy();
  Dialog().ShowProgress(status);
}

HWND CUpdateWindowServices::GetUpdateWindow() { return Dialog().GetHWND(); }

void CUpdateWindowServices::ShowAboutMenu(HWND frame, POINT at, const SAboutMenuTexts& texts) {
  CAboutMenu* menu = CAboutMenu::Open(frame);
  if (menu == nullptr) return;
  menu->ShowAt(frame, at.x, at.y, texts.updateReady);
  menu->ShowWindow(true, true);
}

void CUpdateWindowServices::LoadFontList(const std::wstring& file) { FontInStallSupportSlot::Get().LoadFontList(file); }
