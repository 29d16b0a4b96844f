// The registration pane of the explorer's pop-out panel: a phone number or
// an e-mail address, a password twice and the text of a check-code picture,
// sent through the program-wide session. Leaving the name field asks at once
// whether the name is taken; every answer the service gave spends the check
// code, so a new picture follows. After success the pane shows its tip and
// starts the host's timer 1088, whose procedure closes the panel. Its
// destructor withdraws its listeners, so no reply reaches a pane that is
// gone. Built from the element "RegisterWindowUI"; UI thread only.
#pragma once

#include <string>

#include "platform/dui/container_ui.h"

class CEditClearUI;
class IAccountPanelHost;
namespace DuiLib {
class CButtonUI;
class CLabelUI;
}  // namespace DuiLib

class CRegisterWindowUI : public DuiLib::CContainerUI {
 public:
  ~CRegisterWindowUI() override;
  const wchar_t* GetClass() const override { return L"RegisterWindowUI"; }

  void BindControls(IAccountPanelHost& host);
  void ResetFields();
  void SubmitRegister();
  void FocusNextEdit(DuiLib::CControlUI* edit);
  void RefreshCheckCode();
  bool IsBusy() const { return m_busy; }

 private:
  enum { kNameField, kPasswordField, kConfirmField, kCheckCodeField, kFieldCount };
  enum { kNameTip, kPasswordTip, kConfirmTip, kServiceTip, kNetworkTip, kTipCount };
  bool ValidateField(int field);
  void ShowTip(int tip, const std::wstring& text);
  void HideTips();
  void ShowSuccessTip();
  void DisablePhoneCode();
  bool OnCheckCodeImage(void* param);
  bool OnUserNameEvent(void* param);
  bool OnLoginNameChecked(void* param);
  bool OnRegisterResult(void* param);

  CEditClearUI* m_edits[kFieldCount] = {};
  DuiLib::CLabelUI* m_tips[kTipCount] = {};
  DuiLib::CLabelUI* m_checkCodeImage = nullptr;
  DuiLib::CControlUI* m_checkCodeLayout = nullptr;
  DuiLib::CControlUI* m_phoneCodeLayout = nullptr;  // optional in the skin
  DuiLib::CControlUI* m_sendPhoneCode = nullptr;    // optional in the skin
  DuiLib::CButtonUI* m_button = nullptr;
  DuiLib::CControlUI* m_successTip = nullptr;
  IAccountPanelHost* m_host = nullptr;
  // The window its timer runs on, taken when it is set: the host may be going
  // when this pane goes, so the pane does not ask it then.
  HWND m_timerWindow = nullptr;
  bool m_busy = false;
};
