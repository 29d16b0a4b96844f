// The upload and course-pack members of the frame's mixed services: the
// course-pack tip and tips dialog, the course pack of the open presentation,
// the upload side windows and the upload check, details and tips windows,
// and the insert button's menu.
// UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"
#include "app/services/ui_command_services.h"
#include "platform/win/win_types.h"

class IUploadPackServices {
 public:
  virtual ~IUploadPackServices() = default;
  virtual void ShowCoursePackTip(HWND owner, const RECT& placed) = 0;
  virtual void ShowCoursePackTipsDialog() = 0;
  virtual void StartPack() = 0;
  virtual void QueryPackageTitle(const std::wstring& title) = 0;
  virtual bool OpenFolderAfterPack() = 0;
  virtual std::wstring PackOutputPath() = 0;
  virtual void ShowCheckUploadWindow(const std::vector<std::wstring>& files, const std::wstring& text) = 0;
  virtual void ShowUploadDetails(int kind, const std::vector<std::wstring>& files) = 0;
  virtual void ShowUploadTips(int kind) = 0;
  virtual void ShowInsertMenu(HWND frame, POINT at, const SInsertCounts& counts) = 0;
};

namespace upload_pack_services {

struct SAbsent : IUploadPackServices {
  static void Absent(const wchar_t* member) { LogAbsentService(L"UploadPack", member); }
  void ShowCoursePackTip(HWND, const RECT&) override { Absent(L"ShowCoursePackTip"); }
  void ShowCoursePackTipsDialog() override { Absent(L"ShowCoursePackTipsDialog"); }
  void StartPack() override { Absent(L"StartPack"); }
  void QueryPackageTitle(const std::wstring&) override { Absent(L"QueryPackageTitle"); }
  bool OpenFolderAfterPack() override {
    Absent(L"OpenFolderAfterPack");
    return false;
  }
  std::wstring PackOutputPath() override {
    Absent(L"PackOutputPath");
    return {};
  }
  void ShowCheckUploadWindow(const std::vector<std::wstring>&, const std::wstring&) override {
    Absent(L"ShowCheckUploadWindow");
  }
  void ShowUploadDetails(int, const std::vector<std::wstring>&) override { Absent(L"ShowUploadDetails"); }
  void ShowUploadTips(int) override { Absent(L"ShowUploadTips"); }
  void ShowInsertMenu(HWND, POINT, const SInsertCounts&) override { Absent(L"ShowInsertMenu"); }
};

}  // namespace upload_pack_services

using UploadPackServicesSlot = TServiceSlot<IUploadPackServices, upload_pack_services::SAbsent>;
