// The desktop tool bar's items, one row of a column's list each: an icon over
// a name. Selecting one selects the same row of the other column, so that the
// two columns always agree; the arrow and the pen take turns, each showing the
// other once selected. The kinds differ in what their selection does. UI
// thread only.
#pragma once

#include "classroom/toolbar/select_listener.h"
#include "core/events/event_delegate.h"
#include "platform/dui/list_container_element_ui.h"

namespace DuiLib {
class CButtonUI;
class CLabelUI;
class CListUI;
}  // namespace DuiLib

// Told when the other column's same row was selected.
class IRelatedSelectListener {
 public:
  virtual ~IRelatedSelectListener() = default;
  virtual void OnRelatedSelect() = 0;
};

class CDesktopInstrumentItemUI : public DuiLib::CListContainerElementUI, public ISelectListener {
 public:
  void DoInit() override;
  void OnUnselect() override {}
  void OnSelect() override;

  void SetMirrorList(DuiLib::CListUI* list) { m_pMirrorList = list; }
  void SetPartner(CDesktopInstrumentItemUI* partner) { m_pPartner = partner; }
  DuiLib::CButtonUI* Icon() const { return m_pIcon; }
  DuiLib::CLabelUI* Title() const { return m_pTitle; }

 protected:
  virtual void Act() = 0;
  // Shows the partner in this item's place.
  void GiveWayToPartner();

 private:
  void SyncSelection();
  bool OnTitleEvent(void* event);
  bool OnIconEvent(void* event);

  DuiLib::CListUI* m_pMirrorList = nullptr;
  CDesktopInstrumentItemUI* m_pPartner = nullptr;
  DuiLib::CButtonUI* m_pIcon = nullptr;
  DuiLib::CLabelUI* m_pTitle = nullptr;
};

// The arrow, the pen and the eraser set the drawing view's background and mode.
class CDesktopDrawingItemUI : public CDesktopInstrumentItemUI {
 public:
  CDesktopDrawingItemUI(uint32_t background, int mode) : m_background(background), m_mode(mode) {}

 protected:
  void Act() override;

 private:
  uint32_t m_background;
  int m_mode;
};

class CDesktopArrowInstrumentItemUI : public CDesktopDrawingItemUI, public IRelatedSelectListener {
 public:
  CDesktopArrowInstrumentItemUI();
  void OnRelatedSelect() override { GiveWayToPartner(); }

 protected:
  void Act() override;
};

class CDesktopPencelInstrumentItemUI : public CDesktopDrawingItemUI, public IRelatedSelectListener {
 public:
  CDesktopPencelInstrumentItemUI();
  void OnRelatedSelect() override { GiveWayToPartner(); }

 protected:
  void Act() override;
};

class CDesktopEraseInstrumentItemUI : public CDesktopDrawingItemUI {
 public:
  CDesktopEraseInstrumentItemUI();
};

// Screen push and screen cut start a tool of the classroom plug-in.
class CDesktopPlugInToolItemUI : public CDesktopInstrumentItemUI {
 public:
  explicit CDesktopPlugInToolItemUI(int tool) : m_tool(tool) {}

 protected:
  void Act() override;

 private:
  int m_tool;
};

// The plug-in tells (1046) whether screen push can be used now.
class CDesktopScreenPushInstrumentItemUI : public CDesktopPlugInToolItemUI {
 public:
  static constexpr int kPlugInButton = 2;
  CDesktopScreenPushInstrumentItemUI();
  ~CDesktopScreenPushInstrumentItemUI() override;
  void DoInit() override;

 protected:
  void Act() override;

 private:
  bool OnButtonStateEvent(SEventRecord* record);
};

class CDesktopScreenCutInstrumentItemUI : public CDesktopPlugInToolItemUI {
 public:
  CDesktopScreenCutInstrumentItemUI();
};

class CDesktopReturnToInstrumentItemUI : public CDesktopInstrumentItemUI {
 protected:
  void Act() override;
};
