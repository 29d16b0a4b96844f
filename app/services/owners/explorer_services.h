// The explorer's members of the frame's mixed services: the insert popup, the
// course pages, the chapter-information popup of the caption and the
// presentation controller's open-purpose word. UI thread only.
#pragma once

#include <string>

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"
#include "app/services/ui_command_services.h"

class IExplorerServices {
 public:
  virtual ~IExplorerServices() = default;
  virtual void ShowInsertMenu(HWND frame, POINT at, const SInsertCounts& counts) = 0;
  virtual void ShowCoursePage(const std::wstring& address, int kind) = 0;
  virtual bool HasChapterInfo() = 0;
  virtual void CreateChapterInfo(HWND owner) = 0;
  virtual void FollowChapterInfo(POINT point) = 0;
  virtual void HideChapterInfo() = 0;
  virtual void SetOpenPurpose(int purpose) = 0;
};

namespace explorer_services {

struct SAbsent : IExplorerServices {
  static void Absent(const wchar_t* member) { LogAbsentService(L"Explorer", member); }
  void ShowInsertMenu(HWND, POINT, const SInsertCounts&) override { Absent(L"ShowInsertMenu"); }
  void ShowCoursePage(const std::wstring&, int) override { Absent(L"ShowCoursePage"); }
  bool HasChapterInfo() override {
    Absent(L"HasChapterInfo");
    return false;
  }
  void CreateChapterInfo(HWND) override { Absent(L"CreateChapterInfo"); }
  void FollowChapterInfo(POINT) override { Absent(L"FollowChapterInfo"); }
  void HideChapterInfo() override { Absent(L"HideChapterInfo"); }
  void SetOpenPurpose(int) override { Absent(L"SetOpenPurpose"); }
};

}  // namespace explorer_services

using ExplorerServicesSlot = TServiceSlot<IExplorerServices, explorer_services::SAbsent>;
