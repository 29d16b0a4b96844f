// The update window's members of the frame's mixed services, handed to the
// one update window and fed with the update client's status copy. The about
// menu and the common-font list of the same owner slot are not this
// window's: the about menu opens the help menu; the font list goes to the
// common-font installer.
#pragma once

#include "app/services/owners/update_font_services.h"

class CUpdate;

class CUpdateWindowServices : public update_font_services::SAbsent {
 public:
  explicit CUpdateWindowServices(CUpdate& update) : m_update(update) {}

  bool HasUpdateWindow() override;
  void CreateUpdateWindow(HWND owner) override;
  void SetUpdateTexts(const SUpdateWindowTexts& texts) override;
  void StartUpdateCountdown() override;
  void SetUpdateState(int state) override;
  void ShowUpdateWindowAt(const RECT& frame) override;
  void HideUpdateWindow() override;
  bool IsUpdateWindowVisible() override;
  void ShowUpdateProgress() override;
  HWND GetUpdateWindow() override;
  // A new help menu at `at` over `frame`, shown with activation.
  void ShowAboutMenu(HWND frame, POINT at, const SAboutMenuTexts& texts) override;
  // The common-font installer's list.
  void LoadFontList(const std::wstring& file) override;

 private:
  CUpdate& m_update;
};
