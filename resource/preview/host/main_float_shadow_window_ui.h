// The thin shadow strip under the caption of the presentation host's frame,
// an owned window of that frame made on the first attach and kept to the
// end. It follows the main frame and hides while the frame is minimised.
// UI thread only.
#pragma once

#include "app/services/frame_followers.h"
#include "platform/dui/window_impl_base.h"

class CMainFloatShadowWindowUI : public DuiLib::WindowImplBase, public IMainFloatShadowWindowUI {
 public:
  static CMainFloatShadowWindowUI* GetInstance();

  void AttachTo(HWND frame) override;
  void PlaceStripUnderFrameCaption() override;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CMainFloatShadowWindowUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Title\\FloatShadow.xml"; }
  void InitWindow() override;

 private:
  CMainFloatShadowWindowUI() = default;

  HWND m_mainWindow = nullptr;
};
