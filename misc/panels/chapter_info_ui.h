// The popup under the caption's chapter button that spells out the teacher's
// choice: grade, subject and volume, the edition, and the chapter path down
// to four levels, read from the category and chapter trees. It refreshes on
// every chapter change (event 1001). One per process, kept until exit; the
// frame makes its window on the first hover. UI thread only.
#pragma once

#include "core/events/event_delegate.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/window_impl_base.h"

class CChapterInfoUI : public DuiLib::WindowImplBase {
 public:
  static constexpr int kWidth = 278;
  static constexpr int kBaseHeight = 113;
  static constexpr int kRowHeight = 36;
  static constexpr int kChapterLevels = 4;

  static CChapterInfoUI* GetInstance();
  CChapterInfoUI();
  ~CChapterInfoUI() override;

  // False, labels unchanged, when a level of the selection is not in the category tree.
  bool Refresh();
  // Left edge 150 pixels left of the point, top at it; shown.
  void FollowOwner(POINT point);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ChapterInfoUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"TopBar\\ChapterInfo.xml"; }
  void InitWindow() override;

 private:
  bool OnChapterChanged(SEventRecord*);
  void ShowChapterPath();

  DuiLib::CLabelUI* m_title = nullptr;
  DuiLib::CLabelUI* m_edition = nullptr;
  DuiLib::CLabelUI* m_levels[kChapterLevels] = {};
};
