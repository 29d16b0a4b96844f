// The dialog that changes the start-up password from the options dialog: the
// current password (a tick shows once it is right), the new one and its
// repetition. OK checks them in that order, stops at the first failure with
// its text under the fields, and otherwise stores the new password, tells so
// and closes with 1. Its caller ignores the result. UI thread only.
#pragma once

#include "platform/dui/window_impl_base.h"

class CModifyPasswordDialogUI : public DuiLib::WindowImplBase {
 public:
  bool CheckOldPassword();
  bool CheckNewPasswords();
  bool CheckNewPasswordCharacters();
  void OnOK(DuiLib::TNotifyUI&);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CModifyPasswordDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Options\\ModifyPassword.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void CloseUnchanged(DuiLib::TNotifyUI&) { Close(1); }
  void OnOldPasswordLeft(DuiLib::TNotifyUI&) { CheckOldPassword(); }
  std::wstring FieldText(const wchar_t* name);
  void SetError(int textId);
};
