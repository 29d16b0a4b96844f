// The pages of the options dialog that act at once or check what is typed:
// the start-up password page, the data folder and the clearing of the cache
// and the logs.
#include <filesystem>

#include "account/login/skin_control.h"
#include "account/options/clear_mask.h"
#include "account/options/data_folder.h"
#include "account/options/modify_password_dialog_ui.h"
#include "account/options/option_texts.h"
#include "account/options/options_dialog_ui.h"
#include "account/options/password_login_dialog_ui.h"
#include "account/options/startup_password.h"
#include "app/controls/toast.h"
#include "core/files/file_dialog.h"
#include "core/text/program_paths.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/win/shell_execute.h"

namespace {

// What the password fields show while a password is set: never the password itself.
constexpr wchar_t kStoredPasswordMask[] = L"********";
constexpr wchar_t kEmptyPasswordToast[] = L"密码不能为空";

struct SPasswordPageRow {
  const wchar_t* name;
  bool shown[4];  // states 1, 2 and 4 (index 3); state 3 changes none of them
};
constexpr SPasswordPageRow kPasswordPage[] = {
    {L"password", {false, true, false, true}},
    {L"passwordLayout", {false, true, false, true}},
    {L"retypePassword", {false, true, false, false}},
    {L"retypePasswordLayout", {false, true, false, false}},
    {L"passwordOk", {false, true, false, false}},
    {L"passwordModify", {false, false, false, true}},
    {L"errorMsg", {false, false, false, false}},
};

// The tip over each password edit.
const wchar_t* TipOf(const DuiLib::CDuiString& edit) {
  return edit.CompareNoCase(L"password") == 0 ? L"passwordTip" : L"retypePasswordTip";
}
const wchar_t* EditOf(const DuiLib::CDuiString& tip) {
  return tip.CompareNoCase(L"passwordTip") == 0 ? L"password" : L"retypePassword";
}

void Toast(int textId) { ShowToast(OptionText(textId).c_str(), true, kOptionToastMs); }

bool EndsWithDataFolder(const std::wstring& text) {
  const std::wstring_view suffix = kDataFolderSuffix;
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

template <class T>
static T& Control(DuiLib::CPaintManagerUI& manager, const wchar_t* name, const wchar_t* interfaceName) {
  return account_login::RequireControl<T>(manager, nullptr, name, interfaceName);
}

void COptionsDialogUI::SetPasswordPageState(int state, const std::wstring& text) {
  if (state == 3) {
    auto& error = Control<DuiLib::CLabelUI>(m_PaintManager, L"errorMsg", L"Label");
    error.SetText(text.c_str());
    error.SetVisible(true);
    m_passwordState = state;
    return;
  }
  if (state < 1 || state > 4) return;
  m_passwordState = state;
  for (const SPasswordPageRow& row : kPasswordPage) {
    Control<DuiLib::CControlUI>(m_PaintManager, row.name, L"Control").SetVisible(row.shown[state - 1]);
  }
  auto& password = Control<DuiLib::CEditUI>(m_PaintManager, L"password", L"Edit");
  auto& retype = Control<DuiLib::CEditUI>(m_PaintManager, L"retypePassword", L"Edit");
  if (state == 1) {
    password.SetText(L"");
    retype.SetText(L"");
  } else if (state == 2) {
    password.SetEnabled(true);
    password.SetFocus();
  } else {
    password.SetEnabled(false);
    password.SetText(kStoredPasswordMask);
    retype.SetText(kStoredPasswordMask);
    Control<DuiLib::CControlUI>(m_PaintManager, L"passwordTip", L"Control").SetVisible(false);
    Control<DuiLib::CControlUI>(m_PaintManager, L"retypePasswordTip", L"Control").SetVisible(false);
  }
}

void COptionsDialogUI::OnSetPassword(DuiLib::TNotifyUI&) {
  const std::wstring password = Control<DuiLib::CEditUI>(m_PaintManager, L"password", L"Edit").GetText().Str();
  const std::wstring retype = Control<DuiLib::CEditUI>(m_PaintManager, L"retypePassword", L"Edit").GetText().Str();
  if (password.empty()) {
    ShowToast(kEmptyPasswordToast, true, kOptionToastMs);
    return;
  }
  if (!IsStartupPasswordText(password)) return SetPasswordPageState(3, OptionText(kTextPasswordCharacters));
  if (password.size() > kMaxStartupPasswordLength) return SetPasswordPageState(3, OptionText(kTextPasswordTooLong));
  if (password != retype) return SetPasswordPageState(3, OptionText(kTextPasswordsDiffer));
  WriteStartupPassword(password);
  SetPasswordPageState(4);
  Toast(kTextPasswordSet);
}

void COptionsDialogUI::OnMakePasswordChanged(DuiLib::TNotifyUI&) {
  auto& box = Control<DuiLib::CCheckBoxUI>(m_PaintManager, L"chkMakePassword", L"CheckBox");
  const bool stored = !ReadStartupPassword().empty();
  if (box.GetCheck()) return SetPasswordPageState(stored ? 4 : 2);
  if (stored) {
    CPasswordLoginDialogUI verify;
    verify.SetPrompt(OptionText(kTextTurnOffPrompt), false);
    if (!verify.Create(m_hWnd, L"PasswordLoginDialog", WS_POPUP, 0)) return box.SetCheck(true);
    verify.CenterWindow();
    if (verify.ShowModal() != kPasswordVerified) return box.SetCheck(true);
  }
  SetPasswordPageState(1);
  WriteStartupPassword(L"");
}

void COptionsDialogUI::OnModifyPassword(DuiLib::TNotifyUI&) {
  CModifyPasswordDialogUI modify;
  if (modify.Create(m_hWnd, L"ModifyPasswordDialog", WS_POPUP, 0)) {
    modify.CenterWindow();
    modify.ShowModal();
  }
  if (!ReadStartupPassword().empty()) SetPasswordPageState(4);
}

void COptionsDialogUI::HideTip(DuiLib::TNotifyUI& msg) {
  Control<DuiLib::CControlUI>(m_PaintManager, TipOf(msg.pSender->GetName()), L"Control").SetVisible(false);
}

void COptionsDialogUI::ShowTipWhenEmpty(DuiLib::TNotifyUI& msg) {
  Control<DuiLib::CControlUI>(m_PaintManager, TipOf(msg.pSender->GetName()), L"Control")
      .SetVisible(msg.pSender->GetText().IsEmpty());
}

void COptionsDialogUI::FocusFromTip(DuiLib::TNotifyUI& msg) {
  msg.pSender->SetVisible(false);
  Control<DuiLib::CControlUI>(m_PaintManager, EditOf(msg.pSender->GetName()), L"Control").SetFocus();
}

void COptionsDialogUI::ShowDataFolder(const std::wstring& root) {
  Control<DuiLib::CEditUI>(m_PaintManager, L"editPath", L"Edit").SetText((root + kDataFolderSuffix).c_str());
}

void COptionsDialogUI::ShowDataFolderRefusal() { Toast(kTextBadDataFolder); }

void COptionsDialogUI::ChooseDataFolder(DuiLib::TNotifyUI&) {
  std::wstring chosen;
  if (!ShowFolderBrowser(m_hWnd, OptionText(kTextFolderBrowserTitle), chosen)) return;
  std::wstring checked = chosen;
  if (!IsValidDataFolderPath(checked)) return ShowDataFolderRefusal();
  if (checked.size() > 1 && checked.back() == L'/') checked.pop_back();
  m_dataRoot = checked;
  ShowDataFolder(m_dataRoot);
}

void COptionsDialogUI::CheckDataFolderText(DuiLib::TNotifyUI&) {
  auto& edit = Control<DuiLib::CEditUI>(m_PaintManager, L"editPath", L"Edit");
  std::wstring checked = edit.GetText().Str();
  const bool valid = IsValidDataFolderPath(checked);
  if (!valid) {
    ShowDataFolderRefusal();
    edit.SetText(L"");
    return;
  }
  if (EndsWithDataFolder(checked)) return;
  if (checked.back() == L'/') checked.pop_back();
  edit.SetText((checked + kDataFolderSuffix).c_str());
}

void COptionsDialogUI::OpenDataFolder(DuiLib::TNotifyUI&) {
  const std::wstring shown = Control<DuiLib::CEditUI>(m_PaintManager, L"editPath", L"Edit").GetText().Str();
  std::error_code error;
  const bool exists = !shown.empty() && std::filesystem::is_directory(ToFsPath(shown), error);
  ShellExecuteW(m_hWnd, L"open", exists ? shown.c_str() : m_dataRoot.c_str(), nullptr, nullptr, SW_SHOW);
}

void COptionsDialogUI::ClearCacheAndLogs(DuiLib::TNotifyUI&) {
  auto* mask = new CClearMask;
  if (mask->Create(m_hWnd, L"ClearMask", WS_POPUP, 0)) {
    mask->HandToWindow();
    mask->CenterWindow();
    mask->ShowWindow(true, false);
  } else {
    delete mask;
    mask = nullptr;
  }
  DeleteFolderContents(ProgramPath(L"Cache"));
  DeleteFolderContents(ProgramPath(L"log"));
  if (mask) {
    mask->StopAnimation();
    mask->Close(1);  // the window deletes the mask when it goes
  }
  Toast(kTextCacheCleared);
}
