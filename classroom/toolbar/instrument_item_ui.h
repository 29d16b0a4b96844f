// One tool of a tool bar column: an icon and a caption in a list row. A click
// acts at once (arrow, eraser, clean ink, return to desktop, exit) or opens
// the tool's pop-up view beside the column. The same nine items stand in the
// left and the right column, and the two lists keep one selection. The
// hidden new-word item belongs to the subject item. UI thread only.
#pragma once

#include <vector>

#include "classroom/toolbar/select_listener.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/list_container_element_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/dui/tab_layout_ui.h"

class CInstrumentView;

class CInstrumentItemUI : public DuiLib::CListContainerElementUI, public ISelectListener {
 public:
  // A new item of the bar's kind number; null outside 0 to 8.
  static CInstrumentItemUI* Create(int kind);

  void Init() override;
  virtual bool HasView() { return false; }
  virtual void CreateView(DuiLib::CTabLayoutUI* /*tab*/) {}
  virtual CInstrumentView* GetView() { return nullptr; }
  virtual void UpdateSide() {}

  void OnUnselect() override;
  void OnSelect() override;

  void ToggleView();
  void ShowView();
  void SyncSelection();
  void ClearSelection();
  void LayoutView();
  void SetNameFont(int fontId);

  void AddChild(CInstrumentItemUI* child) { m_children.push_back(child); }
  CInstrumentItemUI* GetParentItem() const { return m_pParentItem; }
  void SetParentItem(CInstrumentItemUI* parent) { m_pParentItem = parent; }
  void SetTab(DuiLib::CTabLayoutUI* tab) { m_pTab = tab; }
  void SetOtherList(DuiLib::CListUI* list) { m_pOtherList = list; }
  bool IsLeft() const { return m_bLeft; }
  void SetLeft(bool left) { m_bLeft = left; }

 protected:
  DuiLib::CListUI* OwnList() const;
  bool OnItemSize(void*);

  std::vector<CInstrumentItemUI*> m_children;
  CInstrumentItemUI* m_pParentItem = nullptr;
  DuiLib::CTabLayoutUI* m_pTab = nullptr;
  DuiLib::CListUI* m_pOtherList = nullptr;
  bool m_bLeft = true;
};

// An item whose view is built once from its own skin into the bar's tab.
class CViewInstrumentItemUI : public CInstrumentItemUI, public DuiLib::IDialogBuilderCallback {
 public:
  CViewInstrumentItemUI(const wchar_t* skin, const wchar_t* viewName) : m_skin(skin), m_viewName(viewName) {}
  bool HasView() override { return true; }
  void CreateView(DuiLib::CTabLayoutUI* tab) override;
  CInstrumentView* GetView() override { return m_pView; }
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;

 protected:
  // The view control this item's skin names; null for any other class.
  virtual CInstrumentView* MakeView(const wchar_t* className) = 0;
  // After the view is made.
  virtual void OnViewCreated() {}

  const wchar_t* m_skin;
  const wchar_t* m_viewName;
  CInstrumentView* m_pView = nullptr;
  DuiLib::CDialogBuilder m_builder;
};
