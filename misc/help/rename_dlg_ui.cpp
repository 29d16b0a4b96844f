#include "misc/help/rename_dlg_ui.h"

#include <cwchar>

#include "app/controls/toast.h"
#include "misc/help/click_trace.h"
#include "misc/help/rename_check.h"
#include "platform/dui/language.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr DWORD kToastMs = 2000;

}  // namespace

void CRenameDlgUI::InitWindow() {
  m_edit = m_PaintManager.FindControl(L"editRename");
  if (m_edit != nullptr && !m_currentName.empty()) m_edit->SetText(m_currentName.c_str());
}

void CRenameDlgUI::SetOriginalName(const std::wstring& name) {
  if (m_edit != nullptr) m_edit->SetText(name.c_str());
  m_currentName = name;
}

void CRenameDlgUI::MoveOverMainWindow() {
  const HWND owner = GetWindow(GetHWND(), GW_OWNER);
  RECT main{};
  RECT own{};
  if (owner == nullptr || !::GetWindowRect(owner, &main) || !::GetWindowRect(GetHWND(), &own)) return;
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  ::MoveWindow(GetHWND(), main.left + (main.right - main.left - width) / 2, main.top + (main.bottom - main.top - height) / 2,
               width, height, TRUE);
}

void CRenameDlgUI::Accept() {
  if (m_edit == nullptr) return;
  const SRenameCheck check = CheckNewName(m_edit->GetText().GetData(), m_currentName);
  if (check.refusalText != 0) {
    ShowToast(DuiLib::CLanguage::GetText(check.refusalText).GetData(), true, kToastMs);
    return;
  }
  m_newName = check.name;
  Close(check.changed ? kAccepted : kCancelled);
}

void CRenameDlgUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const DuiLib::CDuiString name = msg.pSender->GetName();
  if (wcscasecmp(name.GetData(), L"btnOK") == 0) {
    TraceClick(msg);
    Accept();
  } else if (wcscasecmp(name.GetData(), L"btnCancel") == 0) {
    TraceClick(msg);
    Close(kCancelled);
  }
}

LRESULT CRenameDlgUI::ResponseDefaultKeyEvent(WPARAM key) {
  if (key == VK_ESCAPE) {
    Close(kCancelled);
    return TRUE;
  }
  return DuiLib::WindowImplBase::ResponseDefaultKeyEvent(key);
}

LRESULT CRenameDlgUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = FALSE;
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
    handled = TRUE;
    Close(kCancelled);
  }
  return 0;
}

bool CRenameDialogService::AskNewName(HWND owner, std::wstring& name) {
  CRenameDlgUI dialog;
  if (dialog.Create(owner, L"RenameWindow", WS_POPUP, 0) == nullptr) return false;
  dialog.SetOriginalName(name);
  dialog.MoveOverMainWindow();
  if (dialog.ShowModal() != CRenameDlgUI::kAccepted) return false;
  name = dialog.GetNewName();
  return true;
}
