// The windows and objects of later subsystems that the frame's remaining
// window messages reach: the chapter-information popup of the caption, the
// course-pack tip and tips dialog, the course pack itself, the common-font
// list, the school-choice box, the upload side windows and the re-login
// window's account calls. Each member goes on to the slot of its owner
// (app/services/owners); until an owner is installed, its default logs the
// member as absent, makes no window and packs nothing, so every message is
// still answered. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class IFrameMessageServices {
 public:
  virtual ~IFrameMessageServices() = default;

  // The chapter-information popup (window "ChapterInfoUI"), made and refreshed on first use.
  virtual bool HasChapterInfo() = 0;
  virtual void CreateChapterInfo(HWND owner) = 0;
  // Moves the popup, keeping its size, to follow the point and shows it.
  virtual void FollowChapterInfo(POINT point) = 0;
  virtual void HideChapterInfo() = 0;

  // The course-pack tip (window "CoursePackTipsUI"), made on first use, shown at the rectangle.
  virtual void ShowCoursePackTip(HWND owner, const RECT& placed) = 0;
  virtual void ShowCoursePackTipsDialog() = 0;

  // The course pack of the open presentation.
  virtual void StartPack() = 0;
  virtual void QueryPackageTitle(const std::wstring& title) = 0;
  virtual bool OpenFolderAfterPack() = 0;
  virtual std::wstring PackOutputPath() = 0;

  virtual void LoadFontList(const std::wstring& file) = 0;

  virtual void ShowSchoolChoice(const std::wstring& text, int mode) = 0;

  // The group explorer's upload window, the item explorer and the two editing-state windows.
  virtual void HideUploadSideWindows() = 0;
  virtual void ShowUploadLayout() = 0;

  // The re-login window's account side.
  virtual void LogoutCurrentUser() = 0;
};

namespace frame_message_services {

// Hands every member to the slot of the owner that implements it, so that
// each subsystem installs its own part and never the whole interface.
struct SForwarder : IFrameMessageServices, SWorkingDefault {
  bool HasChapterInfo() override;
  void CreateChapterInfo(HWND) override;
  void FollowChapterInfo(POINT) override;
  void HideChapterInfo() override;
  void ShowCoursePackTip(HWND, const RECT&) override;
  void ShowCoursePackTipsDialog() override;
  void StartPack() override;
  void QueryPackageTitle(const std::wstring&) override;
  bool OpenFolderAfterPack() override;
  std::wstring PackOutputPath() override;
  void LoadFontList(const std::wstring&) override;
  void ShowSchoolChoice(const std::wstring&, int) override;
  void HideUploadSideWindows() override;
  void ShowUploadLayout() override;
  void LogoutCurrentUser() override;
};

}  // namespace frame_message_services

using FrameMessageServicesSlot = TServiceSlot<IFrameMessageServices, frame_message_services::SForwarder>;
