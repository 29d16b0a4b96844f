/*
 * Fills and closes the help pages. Closing runs from the button through Close to OnFinalMessage,
 * where the page frees itself, so a page must be created with new.
 */
#include "misc/help/help_pages.h"

#include <string>

#include "account/login/skin_control.h"
#include "app/settings/app_settings.h"
#include "app/settings/build_label.h"
#include "misc/help/click_trace.h"
#include "platform/dui/control_ui.h"
#include "platform/win/layered_window.h"

void CHelpPageUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  if (msg.pSender->GetName().CompareNoCase(L"btnClose") != 0) return;
  TraceClick(msg);
  Close(1);
}

void CHelpPageUI::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  // Must stay last: the base class still uses the object above, and nothing may touch it
  // afterwards.
  delete this;
}

void CAboutDialogUI::InitWindow() {
  // A dialog over the frame: the frame shows dimmed through the page around its box.
  orva::win::SetSeeThroughWhereBlended(GetHWND());
  // A version of 1.2 would show as "(1.2)".
  const std::wstring version = L"(" + GetAppSettings()->GetVersionString() + L")";
  account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"lblVersion", L"Label")
      .SetText(version.c_str());
  account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"lblBuild", L"Label").SetText(kBuildLabel);
}
