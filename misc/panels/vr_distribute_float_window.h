// The small button beside the slide area while the selected slide holds a
// VR package and classroom play is on: it hands the package to the
// classroom dispatch assistant (Relayde, in the classroom plug-in's folder),
// which sends it to the students' devices and reports its start and end by
// the VR dispatch events. While a distribution runs another is refused. The
// frame makes, places, shows and hides it. One per process, kept until exit.
// UI thread only.
#pragma once

#include "app/services/float_windows.h"
#include "misc/panels/vr_package.h"
#include "platform/dui/window_impl_base.h"

class CVRDistributeFloatWindow : public DuiLib::WindowImplBase, public IVRDistributeFloatWindow {
 public:
  static constexpr int kRunningTitleText = 13403;
  static constexpr int kRunningContentText = 136034;
  static constexpr int kButtonText = 127015;
  static constexpr int kNoInstallerText = 123046;
  static constexpr DWORD kToastMs = 2000;

  static CVRDistributeFloatWindow* GetInstance();

  HWND GetHWND() override { return DuiLib::WindowImplBase::GetHWND(); }
  HWND Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) override;
  void ShowPackage(const std::wstring& description) override;
  // The slide that holds the package.
  void SetNumber(int slideId) override { m_slideId = slideId; }
  // The slide whose distribution was started last.
  int GetNumber() override { return m_distributingSlideId; }

  // False for a description of fewer than six fields.
  bool ReadPackage(const std::wstring& description);
  const SVRPackage& Package() const { return m_package; }
  // The "VRDistribute" button; false when it started nothing.
  bool Distribute();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"VRDistribute"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"VRDistribute\\VRDistributeFloatWindow.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  SVRPackage m_package;
  int m_slideId = 0;
  int m_distributingSlideId = 0;
};
