// The common base of the tool bar's pop-up views: a draggable floating
// container in the bar's tab layout that its owner item shows, places beside
// the column (from GetViewWidth and GetViewHeight) and hides. Skin
// attributes give its cell sizes ("itemwidth", "itemheight") and the shadow
// below it ("shadowyoffset", two numbers that add up).
#pragma once

#include "classroom/toolbar/draggable_controls.h"
#include "classroom/toolbar/select_listener.h"
#include "platform/dui/delegate.h"

class CInstrumentItemUI;

class CInstrumentView : public CDraggableContainerUI, public ISelectListener {
 public:
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  // Hides the view and clears its item's column selection; the hide event hears of it.
  void HideView();
  virtual int GetViewWidth() { return 200; }
  virtual int GetViewHeight() { return 0; }

  void OnUnselect() override {}
  void OnSelect() override {}
  // The pager's page changes; the pen view reacts to a slide's scan.
  virtual void OnPageScanned() {}

  CInstrumentItemUI* GetOwner() const { return m_pOwner; }
  void SetOwner(CInstrumentItemUI* owner) { m_pOwner = owner; }
  int ItemWidth() const { return m_nItemWidth; }
  int ItemHeight() const { return m_nItemHeight; }
  int ShadowOffset() const { return m_nShadowOffset; }

  DuiLib::CEventSource OnHide;

 protected:
  CInstrumentItemUI* m_pOwner = nullptr;
  int m_nItemHeight = 80;
  int m_nItemWidth = 70;
  int m_nShadowOffset = 8;
};
