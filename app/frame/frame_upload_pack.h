// The course-pack members of the frame's mixed services, on the frame's own
// package and the course-pack hint: 4045 shows the hint where the frame
// placed it, 10029 asks for that placing, 10027 packs again and 10028 queries
// the title again; the insert button opens its menu, and the upload check
// window and notices show what an upload refused or did. UI thread only.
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
  void ShowCheckUploadWindow(const std::vector<std::wstring>& files, const std::wstring& text) override;
  void ShowUploadDetails(int kind, const std::vector<std::wstring>& files) override;
  void ShowUploadTips(int kind) override;
  void ShowInsertMenu(HWND frame, POINT at, const SInsertCounts& counts) override;

 private:
  CFramePackage& m_package;
  MainWindowSource m_mainWindow;
};
