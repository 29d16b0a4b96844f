// The small restore button that stands for the minimised picture dialogs, in
// the show monitor's bottom right corner; its click brings them back.
#pragma once

#include <string>

#include "classroom/image/image_control_dialog_ui.h"
#include "platform/dui/window_impl_base.h"

class CImageScaleButton;

class CImageCtrlFloatWindowUI : public DuiLib::WindowImplBase {
 public:
  static constexpr int kSize = 48;
  // Measured from the monitor's right edge to the window's left edge, so the button's own 48
  // pixels are part of it; kFromBottom likewise runs to the top edge.
  static constexpr int kFromRight = 164;
  static constexpr int kFromBottom = 88;

  explicit CImageCtrlFloatWindowUI(ImageDialogCallback callback) : m_callback(std::move(callback)) {}

  bool IsLive() const;
  // The flag set by the show and hide calls, not a query of the window itself.
  bool Shown() const { return m_shown; }
  void CreateFloatWindow();
  void ShowFloatWindow();
  void HideFloatWindow();
  void CloseFloatWindow();
  // Lowers the flag alone; the window stays as it is.
  void ClearShown() { m_shown = false; }
  void SetImagePath(const std::wstring& path);
  CImageScaleButton* ScaleButton() const { return m_scaleButton; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ImageCtrlFloatWindowUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ImageCtrl\\FloatRestoreBtn.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;

 private:
  bool m_shown = false;
  std::wstring m_imagePath;
  // Null until the skin's scale button is created, and null again after CloseFloatWindow, so test
  // it before use.
  CImageScaleButton* m_scaleButton = nullptr;
  ImageDialogCallback m_callback;
};
