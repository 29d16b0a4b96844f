// The shade shown over the options dialog while the cache and the logs are
// deleted, with its loading animation. The deletion runs on the UI thread,
// so the shade is shown before it starts and closed once it is done. Made
// with new; its window deletes it when it goes.
#pragma once

#include "platform/dui/window_impl_base.h"

class CGifAnimUI;

class CClearMask : public DuiLib::WindowImplBase {
 public:
  // After the window was made: from then on the window deletes the mask when it goes.
  void HandToWindow() { m_ownedByWindow = true; }
  // Stops the animation at its first frame.
  void StopAnimation();
  CGifAnimUI* Animation() const { return m_loading; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ClearMask"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Options\\ClearMask.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* tag) override;
  void InitWindow() override;
  // Only a window that was made owns its object: a failed making leaves the object to its maker.
  void OnFinalMessage(HWND) override {
    if (m_ownedByWindow) delete this;
  }

 private:
  CGifAnimUI* m_loading = nullptr;
  bool m_ownedByWindow = false;
};
