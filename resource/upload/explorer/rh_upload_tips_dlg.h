// The upload notice: a small topmost window above the task bar next to the
// notification area, shown without taking the focus for five seconds, that
// tells how an upload went (done, failed, refused, started, files left out).
// Its details button opens the upload page or the check window of the files
// behind the notice. Made once, shown again for each notice. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/dui/window_impl_base.h"

// The notification area's tool bar of the desktop's task bar; null where the desktop has none.
class CTrayIcon {
 public:
  virtual ~CTrayIcon() = default;
  HWND FindTrayToolbar();
};

enum EUploadNotice {
  kUploadAllDone = 0,
  kUploadFailed = 1,
  kUploadDetailsRefused = 2,
  kUploadStarted = 3,
  kExplorerFilesRefused = 4,
  kCloudDriveFilesRefused = 5,
};

class CRHUploadTipsDlg : public DuiLib::WindowImplBase {
 public:
  static constexpr int kWidth = 247;
  static constexpr int kHeight = 123;
  static constexpr UINT_PTR kCloseTimer = 1347;
  static constexpr UINT kCloseMs = 5000;

  static CRHUploadTipsDlg* GetInstance();

  // Shows the notice; a non-empty list replaces the files behind it.
  void ShowNotice(int kind, const std::vector<std::wstring>* paths);
  void SetMessage(int kind);
  // Left and top beside the notification area, or at the work area's bottom right without one.
  POINT PlaceNearTray();
  int Kind() const { return m_kind; }
  const std::vector<std::wstring>& Paths() const { return m_paths; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"RHUploadTips"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RHUploadTips\\RHUploadTips.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  void OnDetails();

  int m_kind = -1;
  std::vector<std::wstring> m_paths;
  DuiLib::CControlUI* m_details = nullptr;
};

void ShowRHUploadDetails(int kind, const std::vector<std::wstring>& paths);
void ShowRHUploadTips(int kind);
