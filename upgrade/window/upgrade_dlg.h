// The assistant's only window: the package in use, one row per classroom
// device, the run's summary, and the controls that start or cancel a run, run
// it again and load another package. It drives the dispatcher and hears from
// it through IUpgradeNotify; it owns the summary view, the row views and the
// rows. Everything runs on the UI thread but the exit-event watcher, which
// touches nothing of the window and ends the process when the event is set.
#pragma once

#include <memory>

#include "platform/dui/dialog_builder.h"
#include "platform/dui/window_impl_base.h"
#include "upgrade/dispatch/upgrade_notify.h"

namespace DuiLib {
class CButtonUI;
class CContainerUI;
}  // namespace DuiLib

struct UpgradePackageInfo;
class UpgradeStateView;

class CUpgradeDlg : public DuiLib::WindowImplBase, public IUpgradeNotify {
 public:
  explicit CUpgradeDlg(UpgradePackageInfo* package);
  ~CUpgradeDlg() override;

  void OnNetworkChanged(bool available) override;
  int OnDeviceChanged(DeviceItemData* item) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  const wchar_t* GetWindowClassName() const override { return L"Orvashow_UPDATE"; }
  void OnFinalMessage(HWND window) override;
  void OnShown() override;
  void InitWindow() override;
  DuiLib::CDuiString GetSkinFolder() override { return L"resource\\Skins\\"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Upgrade\\upgrade.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OnCloseClick();
  void OnStartClick();
  void OnSyncAgainClick();
  void ChoosePackage();
  void OnSyncAgainEnter();
  void OnSyncAgainLeave();
  // Both run and run-again: dispatch then upgrade; the notice's key when nothing went out.
  void RunUpgrade(const char* nothingToDoKey);
  void ShowNotice(const char* contentKey, int type);
  bool StartWaitForExit();
  static DWORD WaitForExitEvent(void* window);
  void SetTextOf(const wchar_t* name, const std::wstring& text);

  DuiLib::CPaintManagerUI* m_pPaintManager = &m_PaintManager;
  DuiLib::CControlUI* m_pUpgrading = nullptr;
  DuiLib::CButtonUI* m_pStartButton = nullptr;
  DuiLib::CControlUI* m_pUpgraded = nullptr;
  DuiLib::CButtonUI* m_pUpgradeAgain = nullptr;
  UpgradeStateView* m_pStateView = nullptr;
  DuiLib::CDialogBuilder m_rowBuilder;
  DuiLib::CContainerUI* m_pDeviceList = nullptr;
  UpgradePackageInfo* m_pPackage = nullptr;
  // The package last picked in this window, which the list and the dispatcher point to
  // while it is in use; the one it replaced goes once they point to the new one.
  std::unique_ptr<UpgradePackageInfo> m_pickedPackage;
  bool m_bNetworkAvailable = true;
  HANDLE m_hEventOrvashowExit = INVALID_HANDLE_VALUE;
};
