// The change-password pane of the explorer's pop-out panel: the logged-in
// teacher types the old password and the new one twice; once the user centre
// took the change, the pane logs in again with the new password, rewrites the
// saved account's password where one was saved, and when the new session is
// complete shows its success tip and starts the host's timer 1089, whose
// procedure closes the panel. Its destructor withdraws its listeners from the
// session, so no reply reaches a pane that is gone. Built by the explorer's
// skin builder from the element "ChangePasswordWindowUI"; UI thread only.
#pragma once

#include "platform/dui/container_ui.h"

class CEditClearUI;
class IAccountPanelHost;
namespace DuiLib {
class CButtonUI;
class CLabelUI;
}  // namespace DuiLib

class CChangePasswordWindowUI : public DuiLib::CContainerUI {
 public:
  ~CChangePasswordWindowUI() override;
  const wchar_t* GetClass() const override { return L"ChangePasswordWindowUI"; }

  // Once after the pane is in the host's tree: finds the controls, lets the edits hand Tab and Enter on.
  void BindControls(IAccountPanelHost& host);
  // Each time the host shows the pane while no change is under way.
  void ResetFields();
  void SubmitChangePassword();
  void FocusNextEdit(DuiLib::CControlUI* edit);
  bool IsBusy() const { return m_busy; }

 private:
  enum { kOldTip, kNewTip, kConfirmTip, kServiceTip, kTipCount };
  bool ValidateField(int field);
  void ShowTip(int tip, const std::wstring& text);
  void HideTips();
  bool OnModifyPasswordResult(void* param);
  bool OnReLoginResult(void* param);

  CEditClearUI* m_edits[3] = {};
  DuiLib::CLabelUI* m_tips[kTipCount] = {};
  DuiLib::CButtonUI* m_button = nullptr;
  DuiLib::CControlUI* m_successTip = nullptr;
  IAccountPanelHost* m_host = nullptr;
  // The window its timer runs on, taken when it is set: the host may be going
  // when this pane goes, so the pane does not ask it then.
  HWND m_timerWindow = nullptr;
  bool m_busy = false;
};
