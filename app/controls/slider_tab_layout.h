// Tab layouts that slide the old page out and the new one in instead of
// switching at once. CSliderTabLayoutUI eases out over "framecount" frames
// of "frameelapse" ms and announces start and end; CSliderTabImageLayoutUI
// moves both pages in twenty equal steps. A higher index comes in from the
// right (or from below). Only the two moving pages are placed on each tick,
// from the layout's place at that moment, so a layout resized during its
// slide (a panel widened for the page coming in) slides at its new size.
// UI thread only.
#pragma once

#include "platform/dui/tab_layout_ui.h"

class CSliderTabLayoutUI : public DuiLib::CTabLayoutUI {
 public:
  static constexpr UINT kSlideTimer = 1;

  const wchar_t* GetClass() const override { return L"SliderTabLayoutUI"; }
  void* GetInterface(const wchar_t* name) override;
  void DoEvent(DuiLib::TEventUI& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void SetPos(RECT rc, bool needInvalidate = true) override;
  // A slide places its pages from the layout's place at each frame, so a move lays them out again.
  void MoveTo(RECT rc) override { CControlUI::MoveTo(rc); }

  bool SelectItemAnimated(int index, bool animate, bool horizontal);
  bool SelectControlAnimated(DuiLib::CControlUI* page, bool animate, bool horizontal);
  bool IsSliding() const { return m_pageIn != nullptr; }
  // Puts the running slide at its end at once, as its last tick would.
  void FinishSlide();
  int FrameCount() const { return m_frameCount; }
  int FrameElapse() const { return m_frameElapse; }

  DuiLib::CEventSource OnSlideStart;
  DuiLib::CEventSource OnSlideEnd;

 private:
  void Step();
  void PlaceSlidingPages(int frame, bool needInvalidate);
  void ShowExplorerTopForPageSix();

  int m_frameCount = 35;
  int m_frameElapse = 10;
  int m_frame = 0;
  bool m_vertical = false;
  int m_slideSign = 1;
  DuiLib::CControlUI* m_pageOut = nullptr;
  DuiLib::CControlUI* m_pageIn = nullptr;
  int m_indexOut = -1;
};

class CSliderTabImageLayoutUI : public DuiLib::CTabLayoutUI {
 public:
  static constexpr UINT kSlideTimer = 1;

  const wchar_t* GetClass() const override { return L"SliderTabImageLayoutUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetPos(RECT rc, bool needInvalidate = true) override;
  // A slide places its pages from the layout's place at each frame, so a move lays them out again.
  void MoveTo(RECT rc) override { CControlUI::MoveTo(rc); }
  void Init() override;
  void DoEvent(DuiLib::TEventUI& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  bool SelectItemAnimated(int index);
  bool IsAnimating() const { return m_animating; }

 private:
  void StepPages(const RECT& inner);

  int m_frame = 0;
  bool m_vertical = false;
  int m_slideSign = 1;
  RECT m_oldPageRect{};
  RECT m_newPageRect{};
  bool m_animating = false;
  DuiLib::CControlUI* m_pageOut = nullptr;
  DuiLib::CControlUI* m_pageIn = nullptr;
};
