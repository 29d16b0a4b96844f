// The list of the side panel's list bar ("PavletList" in the skins): a list
// that takes only row controls (list container elements, category rows and
// search rows), scrolls smoothly when the wheel turns (each turn adds speed,
// which decays quadratically over at most 5 * sqrt(speed) steps of 50 ms),
// can show a page bar ("pageturning", from RightBar\TurnPageStyle.xml) whose
// two buttons jump to the top and to the next screen, and draws its normal
// shadow over itself while the group explorer panel is open (event 1036).
// Its rows show markup (item html is on): outside text goes into them through
// SetOutsideText (markup_text.h).
//
// User-interface thread only.
#pragma once

#include "core/events/event_delegate.h"
#include "platform/dui/list_ui.h"

class CPavletListUI : public DuiLib::CListUI {
 public:
  static constexpr UINT kScrollTimer = 10;
  static constexpr UINT kScrollTimerPeriodMs = 50;

  CPavletListUI();
  ~CPavletListUI() override;

  const wchar_t* GetClass() const override { return L"PavletListUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;

  bool Add(DuiLib::CControlUI* control) override;
  bool AddAt(DuiLib::CControlUI* control, int index) override;
  bool Remove(DuiLib::CControlUI* control) override;
  bool RemoveAt(int index) override;
  DuiLib::CControlUI* FindItemByUserData(const wchar_t* userData) const;

  void DoInit() override;
  void DoEvent(DuiLib::TEventUI& event) override;
  void SetPos(RECT rc, bool needInvalidate = true) override;
  void PaintStatusImage(HDC hDC) override;

  // What the list bar's rows draw under the mouse or while selected.
  const DuiLib::CDuiString& NormalShadow() const { return m_normalShadow; }
  const DuiLib::CDuiString& SelectedShadow() const { return m_selectedShadow; }
  bool IsShadowOn() const { return m_shadowOn; }
  int ScrollDelta() const { return m_scrollDelta; }
  int StepCount() const { return m_stepCount; }
  DuiLib::CContainerUI* PageBar() const { return m_pageBar; }

 private:
  static bool IsRowClass(const DuiLib::CControlUI* control);
  // The move of the current step: the speed times the square of the steps left.
  int StepMove() const;
  void Wheel(WPARAM direction);
  void ScrollStep();
  void StopScrolling();
  bool OnBodySize(void* body);
  bool OnBodyScroll(void* notify);
  bool OnPageUp(void* notify);
  bool OnPageDown(void* notify);
  bool OnPanelShown(SEventRecord* record);
  void CreatePageBar();
  void ShowPageButtons(bool up, bool down);
  // Rows go before the spacer and the page bar, which stay last.
  int RowCount() const;

  int m_scrollDelta = 0;
  int m_stepCount = 0;
  int m_stepsLeft = 0;
  DuiLib::CDuiString m_normalShadow;
  DuiLib::CDuiString m_selectedShadow;
  bool m_shadowOn = false;
  bool m_pageTurning = false;
  DuiLib::CContainerUI* m_pageBar = nullptr;
  DuiLib::CControlUI* m_pageUp = nullptr;
  DuiLib::CControlUI* m_pageDown = nullptr;
  DuiLib::CControlUI* m_spacer = nullptr;
  int m_pageHeight = 0;
  bool m_pageBarTried = false;  // a skin that cannot be built is not read again
};
