// The guides' members of the frame's mixed services: the caption's rules
// button (the network control's forwarding rules), the local preparation
// index page, the course pages of the course player and the chapter
// information popup. UI thread only.
#pragma once

#include "app/services/owners/guide_services.h"

class CGuideWindowServices : public IGuideServices {
 public:
  void OnRulesMessage() override;
  void ShowLocalPrepareIndexPage() override;
  void ShowCoursePage(const std::wstring& address, int kind) override;
  bool HasChapterInfo() override;
  void CreateChapterInfo(HWND owner) override;
  void FollowChapterInfo(POINT point) override;
  void HideChapterInfo() override;
};
