// The course-pack members of the frame's mixed services, on the frame's own
// package and the course-pack hint: 4045 shows the hint where the frame
// placed it, 10029 asks for that placing, 10027 packs again and 10028 queries
// the title again. The upload check, details and tips windows are not built
// yet and still log as absent. UI thread only.
#pragma once

#include "app/frame/frame_package.h"
#include "app/services/owners/upload_pack_services.h"

class CFrameUploadPack : public upload_pack_services::SAbsent {
 public:
  using MainWindowSource = HWND (*)();
  CFrameUploadPack(CFramePackage& package, MainWindowSource mainWindow) : m_package(package), m_mainWindow(mainWindow) {}

  void ShowCoursePackTip(HWND owner, const RECT& placed) override;
  void ShowCoursePackTipsDialog() override;
  void StartPack() override { m_package.PackAgain(); }
  void QueryPackageTitle(const std::wstring& title) override { m_package.QueryPackageTitle(title); }
  // The package shows the pack in its folder itself when the teacher closes its dialog.
  bool OpenFolderAfterPack() override { return false; }
  std::wstring PackOutputPath() override { return m_package.OutputPath(); }

 private:
  CFramePackage& m_package;
  MainWindowSource m_mainWindow;
};
