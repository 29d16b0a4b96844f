#include "app/shell/about_dlg.h"

#include <string>

#include "app/shell/pavlet_app.h"
#include "core/log/log.h"
#include "platform/dui/language.h"
#include "platform/win/dialog_codes.h"
#include "platform/win/virtual_keys.h"

namespace {

constexpr int kCaptionText = 127100;
constexpr int kNameText = 127101;
constexpr int kVersionText = 127102;  // holds one %s: the build label
constexpr int kOkText = 127015;

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

std::wstring VersionLine() { return DuiLib::CLanguage::Format(kVersionText, {std::wstring(kBuildLabel)}).Str(); }

}  // namespace

UINT CAboutDlg::DoModal(HWND owner) {
  if (!Create(owner, L"AboutDlg", WS_POPUP, 0, 0, 0, 0, 0)) return 0;
  CenterWindow();
  return ShowModal();
}

void CAboutDlg::InitWindow() {
  const std::pair<const wchar_t*, std::wstring> texts[] = {
      {L"title", Text(kCaptionText)}, {L"line1", Text(kNameText)}, {L"line2", VersionLine()}, {L"btn_ok", Text(kOkText)}};
  for (const auto& [name, text] : texts) {
    DuiLib::CControlUI* control = m_PaintManager.FindControl(name);
    if (control == nullptr) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CAboutDlg: the skin has no control %s", name);
      continue;
    }
    control->SetText(text.c_str());
  }
  SetWindowText(m_hWnd, Text(kCaptionText).c_str());
}

void CAboutDlg::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType == L"click" && msg.pSender != nullptr && msg.pSender->GetName() == L"btn_ok") Close(IDOK);
}

LRESULT CAboutDlg::ResponseDefaultKeyEvent(WPARAM key) {
  if (key != VK_RETURN && key != VK_ESCAPE) return FALSE;
  Close(IDOK);
  return TRUE;
}
