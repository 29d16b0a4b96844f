// The guides' members of the frame's mixed services: the rules message, the
// local prepare index page with its question manager, the course pages of
// the course player and the chapter-information popup of the caption. UI
// thread only.
#pragma once

#include <string>

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class IGuideServices {
 public:
  virtual ~IGuideServices() = default;
  virtual void OnRulesMessage() = 0;
  virtual void ShowLocalPrepareIndexPage() = 0;
  virtual void ShowCoursePage(const std::wstring& address, int kind) = 0;
  virtual bool HasChapterInfo() = 0;
  virtual void CreateChapterInfo(HWND owner) = 0;
  virtual void FollowChapterInfo(POINT point) = 0;
  virtual void HideChapterInfo() = 0;
};

namespace guide_services {

struct SAbsent : IGuideServices {
  static void Absent(const wchar_t* member) { LogAbsentService(L"Guide", member); }
  void OnRulesMessage() override { Absent(L"OnRulesMessage"); }
  void ShowLocalPrepareIndexPage() override { Absent(L"ShowLocalPrepareIndexPage"); }
  void ShowCoursePage(const std::wstring&, int) override { Absent(L"ShowCoursePage"); }
  bool HasChapterInfo() override {
    Absent(L"HasChapterInfo");
    return false;
  }
  void CreateChapterInfo(HWND) override { Absent(L"CreateChapterInfo"); }
  void FollowChapterInfo(POINT) override { Absent(L"FollowChapterInfo"); }
  void HideChapterInfo() override { Absent(L"HideChapterInfo"); }
};

}  // namespace guide_services

using GuideServicesSlot = TServiceSlot<IGuideServices, guide_services::SAbsent>;
