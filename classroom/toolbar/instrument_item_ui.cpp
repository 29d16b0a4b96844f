/*
 * Turns a click on a tool bar row into an immediate action or a pop-up view placed beside its
 * column. Create picks the item class by kind; the base class keeps the selection of both columns
 * alike and places the view, while the subclasses add the drawing mode, the report or the view to
 * build. A view lives in the tab, so CreateView has to run before a view can be shown, and the
 * side must be set before LayoutView can place it correctly. The current bar is looked up at each
 * use and may be missing.
 */
#include "classroom/toolbar/instrument_item_ui.h"

#include <memory>

#include "app/controls/main_window.h"
#include "app/controls/message_ppt_stop.h"
#include "app/services/blackboard_tool.h"
#include "app/services/extern_panels.h"
#include "classroom/ink/panel_view_ui.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/panel_window_ui.h"
#include "classroom/toolbar/instrument_companions.h"
#include "classroom/toolbar/instrument_kinds.h"
#include "classroom/toolbar/instrument_view.h"
#include "classroom/toolbar/interact_tool_view_ui.h"
#include "classroom/toolbar/pencel_view_ui.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "cloud/statistics/statistics.h"
#include "platform/dui/label_ui.h"
#include "platform/win/message_queue.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr WPARAM kAskStopShow = 211;

void Report(int event) { CStatistics::GetInstance()->ReportEvent(event); }

CScreenInstrumentUI* Bar() { return CScreenInstrumentUI::Current(); }

void EnterMode(EToolMode mode) {
  if (CScreenInstrumentUI* bar = Bar()) bar->Modes().Enter(mode);
}
// Without a bar none of these three holds, so clean ink then goes on to the slide show's ink.
bool BrowserOnTop() { return Bar() && Bar()->IsBrowserOnTop(); }
bool PanelOnTop() { return Bar() && Bar()->IsPanelOnTop(); }
bool BlackboardOnTop() { return Bar() && Bar()->IsBlackboardOnTop(); }

// The view comes from the companions slot and can be null even though HasView says true.
// CreateView asks again on its next call as long as none was given.
class CSubjectInstrumentItemUI : public CInstrumentItemUI {
 public:
  explicit CSubjectInstrumentItemUI(int kind = kSubjectKind) : m_kind(kind) {}
  bool HasView() override { return true; }
  void CreateView(DuiLib::CTabLayoutUI* tab) override {
    if (!m_pView) m_pView = InstrumentCompanionsSlot::Get().CreateKindView(m_kind, tab);
  }
  CInstrumentView* GetView() override { return m_pView; }

 private:
  int m_kind;
  CInstrumentView* m_pView = nullptr;
};

class CNewWordInstrumentItemUI : public CSubjectInstrumentItemUI {
 public:
  CNewWordInstrumentItemUI() : CSubjectInstrumentItemUI(kNewWordKind) {}
};

class CInteractInstrumentItemUI : public CViewInstrumentItemUI {
 public:
  CInteractInstrumentItemUI() : CViewInstrumentItemUI(L"ScreenTool\\InteractToolView.xml", L"InteractToolView") {}

 protected:
  CInstrumentView* MakeView(const wchar_t* className) override {
    // Compares the characters; comparing the pointers would fail for a name that comes out of the
    // skin.
    return std::wstring_view(className) == L"InteractToolView" ? new CInteractToolViewUI : nullptr;
  }
};

class CArrowInstrumentItemUI : public CInstrumentItemUI {
 public:
  void OnSelect() override {
    // The base call comes first in these overrides: it runs the view, if there is one, and carries
    // the selection to the other column.
    CInstrumentItemUI::OnSelect();
    EnterMode(EToolMode::kPointer);
    Report(1210);
  }
};

class CPencelInstrumentItemUI : public CViewInstrumentItemUI {
 public:
  CPencelInstrumentItemUI() : CViewInstrumentItemUI(L"ScreenTool\\PencelView.xml", L"PencelView") {}
  // The pen's colours start the pen mode (CPencelViewUI); the click that closed them goes back to the pointer.
  void OnSelect() override {
    CInstrumentItemUI::OnSelect();
    // Read after the base call has run the view's own OnSelect, so it is the state this click
    // leaves behind.
    if (m_pView && !m_pView->IsVisible()) EnterMode(EToolMode::kPointer);
  }

 protected:
  CInstrumentView* MakeView(const wchar_t* className) override {
    return std::wstring_view(className) == L"PencelView" ? new CPencelViewUI : nullptr;
  }
};

class CEraseInstrumentItemUI : public CInstrumentItemUI {
 public:
  void OnSelect() override {
    CInstrumentItemUI::OnSelect();
    // With the browser on top the eraser row stays chosen, but the mode does not change and
    // nothing is reported.
    if (BrowserOnTop()) return;
    Report(1208);
    EnterMode(EToolMode::kEraser);
  }
};

class CCleanInkInstrumentItemUI : public CInstrumentItemUI {
 public:
  void OnSelect() override {
    // A single action, so the row is released at once in both columns instead of being kept chosen
    // by the base OnSelect. This happens even when the browser is on top and nothing is cleaned.
    ClearSelection();
    if (BrowserOnTop()) return;
    Report(1209);
    // One surface is cleaned for each click, the first that applies: the panel, then the
    // blackboard, then the show, if its manager already exists.
    if (PanelOnTop()) {
      ExternPanelsSlot::Get().ClearPanel();
    } else if (BlackboardOnTop()) {
      BlackBoardToolSlot::Get().ClearPanel();
    } else if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
      manager->ClearSlideShowInkByThread();
    }
  }
};

class CReturnToDesktopInstrumentItemUI : public CInstrumentItemUI {
 public:
  // Asked for a view, it makes none: the desktop tool bar stands for it.
  bool HasView() override { return true; }
  // The bar comes back from the desktop with no tool shown chosen, so no drawing tool may be in her hand then: the
  // panel that came back with the show would go on taking her drags as ink.
  void OnSelect() override {
    if (CScreenInstrumentUI* bar = Bar()) bar->Modes().LeaveDrawing();
    InstrumentCompanionsSlot::Get().ReturnToDesktop();
    Report(1712);
    ClearSelection();
  }
};

class CExitInstrumentItemUI : public CInstrumentItemUI {
 public:
  void OnSelect() override {
    // The row is released first, then the question about stopping is posted, so it is handled
    // after this click has returned.
    ClearSelection();
    ::PostMessage(ApplicationMainWindow(), kUiCommandMessage, kAskStopShow, 0);
  }
};

}  // namespace

CInstrumentItemUI* CInstrumentItemUI::Create(int kind) {
  switch (kind) {
    case kSubjectKind: return new CSubjectInstrumentItemUI;
    case kNewWordKind: return new CNewWordInstrumentItemUI;
    case kInteractKind: return new CInteractInstrumentItemUI;
    case kArrowKind: return new CArrowInstrumentItemUI;
    case kPencelKind: return new CPencelInstrumentItemUI;
    case kEraseKind: return new CEraseInstrumentItemUI;
    case kCleanInkKind: return new CCleanInkInstrumentItemUI;
    case kReturnToDesktopKind: return new CReturnToDesktopInstrumentItemUI;
    case kExitKind: return new CExitInstrumentItemUI;
    default: return nullptr;
  }
}

void CInstrumentItemUI::Init() {
  DuiLib::CListContainerElementUI::Init();
  // Ties the view to the row: when the item is given a new size, the pop-up is placed again.
  OnSize += DuiLib::MakeDelegate(this, &CInstrumentItemUI::OnItemSize);
}

bool CInstrumentItemUI::OnItemSize(void*) {
  LayoutView();
  return true;
}

// Null while the item is in no list, so callers test it before using the selection.
DuiLib::CListUI* CInstrumentItemUI::OwnList() const {
  // A list row's owner is the list itself.
  return dynamic_cast<DuiLib::CListUI*>(m_row.owner);
}

void CInstrumentItemUI::OnSelect() {
  if (CInstrumentView* view = GetView()) {
    // The items of both columns can share one view, so the owner is set before the view runs and
    // names the one just clicked.
    view->SetOwner(this);
    view->OnSelect();
  }
  SyncSelection();
}

void CInstrumentItemUI::OnUnselect() {
  if (CInstrumentView* view = GetView()) {
    view->SetVisible(false);
    view->OnUnselect();
  }
}

void CInstrumentItemUI::ToggleView() {
  CInstrumentView* view = GetView();
  if (!view) return;
  // Read before the tab selects the view, because selecting can itself change what is visible. A
  // second click thus finds true, hides the view and releases the row in both columns.
  const bool wasVisible = view->IsVisible();
  if (m_pTab) m_pTab->SelectItem(view);
  view->SetVisible(!wasVisible);
  if (wasVisible) ClearSelection();
  LayoutView();
}

// Unlike ToggleView this leaves an already visible view open and makes this item its owner.
void CInstrumentItemUI::ShowView() {
  CInstrumentView* view = GetView();
  if (!view) return;
  if (m_pTab) m_pTab->SelectItem(view);
  view->SetOwner(this);
  view->SetVisible(true);
  LayoutView();
}

void CInstrumentItemUI::SyncSelection() {
  DuiLib::CListUI* own = OwnList();
  if (!own || !m_pOtherList) return;
  // An item with a parent marks the parent's row: if the subject item is row 0, its new-word item
  // selects row 0 in the other column. This relies on both lists holding their items in the same
  // order.
  const int index = m_pParentItem ? own->GetItemIndex(m_pParentItem) : own->GetItemIndex(this);
  if (m_pOtherList->GetCurSel() == index) return;
  m_pOtherList->SelectQuietly(index);
}

void CInstrumentItemUI::ClearSelection() {
  // -1 is no row. Both lists are cleared, or one column would still show a tool as chosen.
  if (DuiLib::CListUI* own = OwnList()) own->SelectQuietly(-1);
  if (m_pOtherList) m_pOtherList->SelectQuietly(-1);
}

void CInstrumentItemUI::LayoutView() {
  // Children come before the early return below, because a child's view can be open while this
  // item's own is hidden.
  for (CInstrumentItemUI* child : m_children) child->LayoutView();
  CInstrumentView* view = GetView();
  if (!view || !view->IsVisible()) return;
  RECT padding{2, 4, 6, 4};
  DuiLib::CControlUI* content = view->FindSubControl(L"content");
  DuiLib::CControlUI* leftBack = view->FindSubControl(L"left_bk");
  DuiLib::CControlUI* rightBack = view->FindSubControl(L"right_bk");
  // Only a skin with all three parts gets its background turned to the column's side. The wider
  // padding of 6 lies away from the column on the left side and is swapped for the right one's
  // mirrored layout.
  if (content && leftBack && rightBack) {
    leftBack->SetVisible(m_bLeft);
    rightBack->SetVisible(!m_bLeft);
    if (!m_bLeft) padding = RECT{6, 4, 2, 4};
    content->SetPadding(padding);
  }
  CScreenInstrumentUI* bar = Bar();
  if (!bar) return;
  const RECT list = m_bLeft ? bar->GetLeftToolsRect() : bar->GetRightToolsRect();
  RECT place{};
  if (m_bLeft) {
    // The view overlaps the column by the left padding: with the list's right edge at 80 and a
    // width of 200 it runs from 78 to 286.
    place.left = list.right - padding.left;
    place.right = list.right + view->GetViewWidth() + padding.right;
  } else {
    // On the right, with the parts found and the padding swapped, a list starting at 1000 and a
    // width of 200 give 794 to 1002.
    place.right = list.left + padding.right;
    place.left = list.left - padding.left - view->GetViewWidth();
  }
  const int height = view->GetViewHeight();
  // A height below 1 means the view has none of its own and spans the whole column, 4 beyond each
  // end. Otherwise it starts at the row: top 300 and height 150 give 296 to 454.
  if (height < 1) {
    place.top = list.top - 4;
    place.bottom = list.bottom + 4;
  } else {
    place.top = GetPos().top - 4;
    place.bottom = GetPos().top + height + 4;
  }
  // The view floats in the tab; its float position is the tab's.
  const RECT tab = m_pTab ? m_pTab->GetPos() : RECT{};
  // With the tab at 10, a left edge of 78 becomes 68.
  view->SetFloatPos(RECT{place.left - tab.left, place.top - tab.top, place.right - tab.left, place.bottom - tab.top});
}

void CInstrumentItemUI::SetNameFont(int fontId) {
  auto* name = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"tool_name"));
  if (!name) return;
  name->SetFont(fontId);
  name->SetText(name->GetText().GetData());
}

void CViewInstrumentItemUI::CreateView(DuiLib::CTabLayoutUI* tab) {
  if (m_pView || !tab) return;
  // The item of the other column may have built the view already; it is then found by name and
  // shared, and OnViewCreated does not run again.
  if (auto* found = dynamic_cast<CInstrumentView*>(tab->FindSubControl(m_viewName))) {
    m_pView = found;
    return;
  }
  // The builder calls back into CreateControl for the skin's own class. If the root is no
  // CInstrumentView, nothing is added and a later call tries again.
  auto* view = dynamic_cast<CInstrumentView*>(m_builder.Create(m_skin, nullptr, this, tab->GetManager(), tab));
  if (!view) return;
  tab->Add(view);
  view->SetVisible(false);
  // Set before OnViewCreated, so that an override can already use m_pView.
  m_pView = view;
  OnViewCreated();
}

DuiLib::CControlUI* CViewInstrumentItemUI::CreateControl(const wchar_t* className) { return MakeView(className); }
