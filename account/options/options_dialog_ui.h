// The program's settings window, opened from the main frame's help menu over
// the frame and not modal. Most choices are collected and applied together
// on OK: which program opens presentation files, starting at logon, the data
// folder, the interface language and the presentation host. Three act at
// once: the start-up password page (stored the moment it is set, changed or
// turned off), clearing the cache and the logs, and the classroom network
// button. Cancel and Close drop the rest. However the window closes, the
// network restriction's listeners are cleared so no report reaches it after.
// The window deletes itself when it is destroyed. UI thread only.
#pragma once

#include <string>

#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CButtonUI;
class CHorizontalLayoutUI;
}  // namespace DuiLib

// Values of Option/openMode.
inline constexpr wchar_t kOpenModeOwn[] = L"orvashow";
inline constexpr wchar_t kOpenModePowerPoint[] = L"DAriz";
// The main frame's command that switches the presentation host (the host in lParam).
inline constexpr WPARAM kSwitchHostCommand = 24;
// Published when the teacher asks to restart into a new interface language.
inline constexpr int kRestartForLanguageEvent = 1005;

class COptionsDialogUI : public DuiLib::WindowImplBase {
 public:
  // Makes the dialog over the frame window as the help menu does; null when the window could not be made.
  static COptionsDialogUI* OpenOver(HWND frame);

  void SaveOptions(DuiLib::TNotifyUI&);
  void SelectOptionTab(DuiLib::TNotifyUI& msg);
  void HighlightTabButton(const DuiLib::CDuiString& name);
  bool OnNetControlState(int state);
  // States of the password page: 1 none, 2 entering, 3 error (with its text), 4 set.
  void SetPasswordPageState(int state, const std::wstring& text = std::wstring());
  void OnSetPassword(DuiLib::TNotifyUI&);
  void OnMakePasswordChanged(DuiLib::TNotifyUI&);
  void OnModifyPassword(DuiLib::TNotifyUI&);
  void ChooseDataFolder(DuiLib::TNotifyUI&);
  void OpenDataFolder(DuiLib::TNotifyUI&);
  void CheckDataFolderText(DuiLib::TNotifyUI&);
  void ClearCacheAndLogs(DuiLib::TNotifyUI&);
  void OnLanguageSelected(DuiLib::TNotifyUI&);
  int PasswordPageState() const { return m_passwordState; }
  const std::wstring& DataRoot() const { return m_dataRoot; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OptionsDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Options\\Options.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* tag) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  // Only a window that was made owns its object: a failed making leaves the object to its maker.
  void OnFinalMessage(HWND) override {
    if (m_ownedByWindow) delete this;
  }

 private:
  template <class T>
  T& Find(const wchar_t* name, const wchar_t* interfaceName);
  void CloseWithoutSaving(DuiLib::TNotifyUI&);
  void Ignore(DuiLib::TNotifyUI&) {}
  void OnNetControlClick(DuiLib::TNotifyUI&);
  void HideTip(DuiLib::TNotifyUI& msg);
  void ShowTipWhenEmpty(DuiLib::TNotifyUI& msg);
  void FocusFromTip(DuiLib::TNotifyUI& msg);
  void InitTabs();
  void InitDataFolder();
  void InitLanguageBox();
  void InitNetworkRow();
  void InitHostBoxes();
  void SaveStartAtLogon();
  void SaveLanguage();
  void SaveHost();
  void ShowDataFolder(const std::wstring& root);
  void ShowDataFolderRefusal();
  void RunPasswordTurnOff();
  std::wstring StoredPasswordMask() const;

  DuiLib::CDuiString m_currentTab;
  std::wstring m_dataRoot;
  bool m_languagePageShown = false;
  int m_passwordState = 0;
  DuiLib::CButtonUI* m_netButton = nullptr;
  DuiLib::CHorizontalLayoutUI* m_netLayout = nullptr;
  bool m_ownedByWindow = false;
};
