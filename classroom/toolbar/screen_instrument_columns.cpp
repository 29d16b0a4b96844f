/*
 * Fills the two tool columns of the slide-show bar, sizes them to the show's monitor, and opens,
 * closes and positions them. The lists are built first, because FitToMonitor walks their rows and
 * HookSpotlightEvents walks the pages of m_pToolTab. FitToMonitor stores one layout in m_layout
 * and turns it into fixed sizes; the Place handlers read those fixed sizes when a holder or tool
 * layout is resized and set float positions from them. ShowColumn and PackUpColumn then work
 * through visibility and list selection, so the hover and pack-up controls themselves record which
 * column is open.
 */
#include "classroom/toolbar/screen_instrument_ui.h"

#include "app/controls/main_window.h"
#include "classroom/toolbar/instrument_item_ui.h"
#include "classroom/toolbar/instrument_view.h"
#include "classroom/toolbar/pager_spotlight_joins.h"
#include "classroom/toolbar/screen_instrument_parts.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/win/rect_math.h"
#include "platform/win/screen.h"
#include "platform/win/window_placement.h"

namespace {

using screen_instrument::IsShown;
using screen_instrument::SetVisible;
using screen_instrument::SlideShowWindow;
using screen_instrument::SubControl;
using screen_instrument::kColumnChrome;
using screen_instrument::kShownItems;

}  // namespace

// Adds one row per instrument kind to `list`. The builder hands CreateControl nothing but a class
// name, so the kind travels through m_nItemKind, which has to be set before each Create. A null
// list leaves everything untouched.
void CScreenInstrumentUI::BuildToolList(DuiLib::CListUI* list, bool left, DuiLib::CListUI* other) {
  if (!list) return;
  // Static, so the markup is read from the XML once; later rows, those of the second list
  // included, are created from the loaded copy.
  static DuiLib::CDialogBuilder itemStyle;
  CInstrumentItemUI* lastWithCaption = nullptr;
  for (int kind = 0; kind < kInstrumentKinds; ++kind) {
    m_nItemKind = kind;
    auto* item = dynamic_cast<CInstrumentItemUI*>(itemStyle.IsLoaded()
                                                      ? itemStyle.Create(this, &m_PaintManager)
                                                      : itemStyle.Create(L"ScreenTool\\ItemStyle.xml", nullptr, this,
                                                                         &m_PaintManager));
    if (!item) continue;
    list->Add(item);
    const std::wstring caption = InstrumentCaption(kind);
    // A kind without a caption is folded under the nearest captioned row before it. With captions
    // "A", "", "", "B", rows 1 and 2 are hidden children of row 0, and row 3 starts a new group. A
    // first row without a caption has no parent to go to, so it takes the else branch and stays
    // visible.
    if (caption.empty() && lastWithCaption) {
      item->SetVisible(false);
      item->SetParentItem(lastWithCaption);
      lastWithCaption->AddChild(item);
    } else {
      lastWithCaption = item;
    }
    // Slot 0 is the left column's row and slot 1 the right's; GetActiveNewWordItem picks by the
    // same order.
    if (kind == kNewWordKind) m_newWordItems[left ? 0 : 1] = item;
    if (auto* name = dynamic_cast<DuiLib::CLabelUI*>(item->FindSubControl(L"tool_name"))) {
      name->SetText(caption.c_str());
      name->SetToolTip(caption.c_str());
    }
    const std::wstring icon = kInstrumentKindTable[kind].icon;
    DuiLib::CControlUI* image = item->FindSubControl(L"tool_image");
    if (image && !icon.empty()) image->SetBkImage((L"ScreenTool\\icons\\" + icon).c_str());
    item->SetTag(static_cast<UINT_PTR>(kind));
    item->SetOtherList(other);
    item->SetLeft(left);
    item->SetTab(m_pToolTab);
    if (item->HasView()) {
      item->CreateView(m_pToolTab);
      // A kind that got its view is done; the empty page below is for kinds that have none or
      // whose view could not be made.
      if (item->GetView()) continue;
    }
    if (m_pToolTab) {
      auto* empty = new DuiLib::CContainerUI;
      // The empty page takes no mouse input of its own.
      empty->SetMouseEnabled(false);
      m_pToolTab->AddAt(empty, kind);
    }
  }
  // Back to no kind, so that a row created outside this loop does not silently take the last one.
  m_nItemKind = -1;
}

// Runs at window creation, on a display change and again from the refit timer, so each step sets
// absolute sizes and can be repeated without adding up.
void CScreenInstrumentUI::FitToMonitor() {
  HWND show = SlideShowWindow();
  MONITORINFO monitor;
  GetMonitorInfo(MonitorFromWindow(show, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& screen = monitor.rcMonitor;
  // The whole monitor is covered, task bar area included, as rcMonitor is used and not the work
  // area. On a second monitor left may be 1920 and right 3840, which gives a width of 1920 at x =
  // 1920.
  MoveWindow(m_hWnd, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top, TRUE);
  // The frame makes way on the show's monitor, and comes back only from being minimised: restoring a frame
  // maximised on the other monitor would take it out of its maximised place.
  if (const HWND main = ApplicationMainWindow()) {
    RECT frame{}, overlap{};
    GetWindowRect(main, &frame);
    if (orva::win::IntersectRect(&overlap, &frame, &screen)) {
      ::ShowWindow(main, SW_MINIMIZE);
    } else if (IsIconic(main)) {
      ::ShowWindow(main, SW_RESTORE);
    }
  }
  // Sizes follow from the monitor's height alone; the steps below read them from m_layout, so this
  // has to come first.
  m_layout = InstrumentLayoutFor(screen.bottom - screen.top);
  for (DuiLib::CControlUI* hover : {m_pLeftHoverLayout, m_pRightHoverLayout}) {
    if (DuiLib::CControlUI* placeholder = SubControl(hover, L"hover_placeholder")) {
      placeholder->SetFixedHeight(m_layout.hoverHeight);
    }
  }
  for (DuiLib::CControlUI* holder : {m_pLeftHolder, m_pRightHolder}) {
    if (holder) holder->SetFixedHeight(m_layout.hoverHeight);
  }
  auto* leftContainer = dynamic_cast<DuiLib::CContainerUI*>(m_pLeftContainer);
  // The left column's inset serves both columns, which keeps them equally wide: insets of 4 and 4
  // around an item width of 80 give 88. If the left one is no container, the inset counts as zero.
  const RECT inset = leftContainer ? leftContainer->GetInset() : RECT{};
  for (DuiLib::CControlUI* column : {m_pLeftContainer, m_pRightContainer}) {
    if (!column) continue;
    column->SetFixedHeight(m_layout.hoverHeight);
    column->SetFixedWidth(inset.left + m_layout.itemWidth + inset.right);
  }
  for (DuiLib::CListUI* list : {m_pLeftTools, m_pRightTools}) {
    if (!list) continue;
    // Row height is what the column has left after its 112 pixels of chrome, divided by the shown
    // rows. With eight rows, a height of 752 gives 640 / 8 = 80; a height of 755 also gives 80, as
    // the division drops the remainder.
    for (int i = 0; i < list->GetCount(); ++i) {
      auto* item = dynamic_cast<CInstrumentItemUI*>(list->GetItemAt(i));
      if (!item) continue;
      if (DuiLib::CControlUI* image = item->FindSubControl(L"tool_image")) {
        image->SetFixedWidth(m_layout.iconSize);
        image->SetFixedHeight(m_layout.iconSize);
        // The control around the icon gets the icon's height too, so it neither cuts the icon nor
        // leaves a gap below it.
        if (image->GetParent()) image->GetParent()->SetFixedHeight(m_layout.iconSize);
      }
      // Eight rows share the column with the two slide actions.
      item->SetFixedHeight((m_layout.hoverHeight - kColumnChrome) / kShownItems);
      item->SetNameFont(m_layout.fontId);
    }
  }
  // The event carries the address of the member m_layout, not of a local, so it stays valid after
  // this call for as long as the bar lives. It goes out last, when the sizes are already set.
  CEventBus::GetInstance()->Dispatch(event_id::kScreenPagerRecord, 0, reinterpret_cast<intptr_t>(&m_layout), 0);
}

// The bar's own controls over the spotlight pass it the pointer: a drag of the light goes on over a column.
// The columns and slide actions take their own; the spotlight's parts are its own and are not the bar's.
void CScreenInstrumentUI::HookSpotlightEvents(DuiLib::CControlUI* control) {
  auto* container = dynamic_cast<DuiLib::CContainerUI*>(control);
  // Ends the recursion for a null control or one that holds no children.
  if (!container) return;
  for (int i = 0; i < container->GetCount(); ++i) {
    DuiLib::CControlUI* child = container->GetItemAt(i);
    const std::wstring name = child->GetName().GetData();
    // Skipping a name here skips everything beneath it as well, since the recursion never enters
    // it.
    if (name == L"left_action_buttons" || name == L"right_action_buttons" || name == L"right_tool_layout" ||
        name == L"left_tool_layout" || name == L"SpotLightLayout") {
      continue;
    }
    auto* inner = dynamic_cast<DuiLib::CContainerUI*>(child);
    // Containers are walked through and get no handler themselves; their leaves do. The tool tab
    // is the exception: it is hooked like a leaf, and so are its pages, one level deep.
    if (inner && child != m_pToolTab) {
      HookSpotlightEvents(child);
      continue;
    }
    ForwardToSpotlight(child);
    if (child == m_pToolTab) {
      for (int page = 0; page < m_pToolTab->GetCount(); ++page) ForwardToSpotlight(m_pToolTab->GetItemAt(page));
    }
  }
}

// The handler hangs on the control whose pointer it captures, so the pointer cannot outlive its
// target. Returning true lets the control go on to handle the event itself.
void CScreenInstrumentUI::ForwardToSpotlight(DuiLib::CControlUI* from) {
  from->OnEvent += DuiLib::CDelegate(this, [from](void* param) {
    if (param) pager_spotlight_joins::ForwardEventToSpotlight(*from, *static_cast<DuiLib::TEventUI*>(param));
    return true;
  });
}

void CScreenInstrumentUI::ShowLeftColumn() { ShowColumn(true); }

void CScreenInstrumentUI::ShowRightColumn() { ShowColumn(false); }

// Opens one column and closes the other; its pack-up button shows when no column was open, or where the other's was.
void CScreenInstrumentUI::ShowColumn(bool left) {
  DuiLib::CControlUI* packUp = left ? m_pLeftPackUp : m_pRightPackUp;
  DuiLib::CControlUI* otherPackUp = left ? m_pRightPackUp : m_pLeftPackUp;
  // Both hover handles showing means both columns are closed. This must be read before the calls
  // below change them.
  const bool noneOpen = IsShown(m_pLeftHover) && IsShown(m_pRightHover);
  // Has to precede hiding the other button, whose state it reads. Opening left from nothing shows
  // the left pack-up button; opening right after that finds the left button showing, so the button
  // moves across to the right.
  SetVisible(packUp, noneOpen || IsShown(otherPackUp));
  SetVisible(otherPackUp, false);
  SetVisible(m_pLeftHover, !left);
  SetVisible(m_pRightHover, left);
  SetVisible(m_pLeftContainer, left);
  SetVisible(m_pRightContainer, !left);
  DuiLib::CListUI* list = left ? m_pLeftTools : m_pRightTools;
  if (!list) return;
  // The rows hear of the change after the containers have switched, so UpdateSide sees the new
  // visibility.
  for (int i = 0; i < list->GetCount(); ++i) {
    if (auto* item = dynamic_cast<CInstrumentItemUI*>(list->GetItemAt(i))) item->UpdateSide();
  }
  // With nothing selected the index is -1, GetItemAt gives null and the cast stays null. Otherwise
  // the view is handed to the row of the column that is now open.
  auto* selected = dynamic_cast<CInstrumentItemUI*>(list->GetItemAt(list->GetCurSel()));
  if (selected && selected->GetView()) selected->GetView()->SetOwner(selected);
}

// Closes one column and brings back its hover handle; the other column is not touched.
void CScreenInstrumentUI::PackUpColumn(bool left) {
  SetVisible(left ? m_pLeftPackUp : m_pRightPackUp, false);
  SetVisible(left ? m_pLeftContainer : m_pRightContainer, false);
  SetVisible(left ? m_pLeftHover : m_pRightHover, true);
  DuiLib::CListUI* list = left ? m_pLeftTools : m_pRightTools;
  if (list) {
    // The row is fetched before the selection is cleared, because afterwards the current index no
    // longer leads to it.
    if (auto* selected = dynamic_cast<CInstrumentItemUI*>(list->GetItemAt(list->GetCurSel()))) {
      list->SelectItem(-1);
      selected->OnUnselect();
    }
  }
  // Gives the keyboard back to the show, so keys reach the slides again and not the bar.
  if (HWND show = SlideShowWindow()) {
    SetForegroundWindow(show);
    ::SetFocus(show);
  }
}

namespace {

// A float child placed at its fixed size with its top-left corner at `at` (window coordinates).
void PlaceAt(DuiLib::CControlUI* control, POINT at) {
  if (!control || !control->GetParent()) return;
  // Float positions count from the parent's corner, so the parent's origin is taken off. For `at`
  // (100, 300), a parent at (0, 50) and a size of 80 by 600, the result is {100, 250, 180, 850}.
  const RECT parent = control->GetParent()->GetPos();
  const int width = control->GetFixedWidth();
  const int height = control->GetFixedHeight();
  control->SetFloatPos(
      RECT{at.x - parent.left, at.y - parent.top, at.x - parent.left + width, at.y - parent.top + height});
}

}  // namespace

// Aligns the column with its holder's left edge and centres it vertically. FitToMonitor gives both
// the same fixed height, which makes the centring offset 0.
bool CScreenInstrumentUI::PlaceLeftColumn(void*) {
  if (!m_pLeftHolder || !m_pLeftContainer) return true;
  const RECT holder = m_pLeftHolder->GetPos();
  PlaceAt(m_pLeftContainer, POINT{holder.left, holder.top + (m_pLeftHolder->GetFixedHeight() -
                                                             m_pLeftContainer->GetFixedHeight()) / 2});
  return true;
}

// Mirror of PlaceLeftColumn: the right edges meet, so a holder ending at 1920 and a column 88 wide
// put the column at 1832.
bool CScreenInstrumentUI::PlaceRightColumn(void*) {
  if (!m_pRightHolder || !m_pRightContainer) return true;
  const RECT holder = m_pRightHolder->GetPos();
  PlaceAt(m_pRightContainer,
          POINT{holder.right - m_pRightContainer->GetFixedWidth(),
                holder.top + (m_pRightHolder->GetFixedHeight() - m_pRightContainer->GetFixedHeight()) / 2});
  return true;
}

// The button stands just outside the layout's right edge, at half its height. For a layout from
// 100 to 820 and a button 40 high, the top is (100 + 820 - 40) / 2 = 440, which centres it on 460.
bool CScreenInstrumentUI::PlaceLeftPackUp(void*) {
  if (!m_pLeftToolLayout || !m_pLeftPackUp) return true;
  const RECT layout = m_pLeftToolLayout->GetPos();
  PlaceAt(m_pLeftPackUp, POINT{layout.right, (layout.top + layout.bottom - m_pLeftPackUp->GetFixedHeight()) / 2});
  return true;
}

// On this side the button's own width is subtracted, so that it ends where the layout begins.
bool CScreenInstrumentUI::PlaceRightPackUp(void*) {
  if (!m_pRightToolLayout || !m_pRightPackUp) return true;
  const RECT layout = m_pRightToolLayout->GetPos();
  PlaceAt(m_pRightPackUp, POINT{layout.left - m_pRightPackUp->GetFixedWidth(),
                                (layout.top + layout.bottom - m_pRightPackUp->GetFixedHeight()) / 2});
  return true;
}

// Climbs the parents until it meets a column or runs out. A column counts as inside itself, and a
// null control as outside. Notify uses this to ignore slide buttons of the same names elsewhere in
// the bar.
bool CScreenInstrumentUI::IsInColumn(const DuiLib::CControlUI* control) const {
  while (control && control != m_pLeftContainer && control != m_pRightContainer) control = control->GetParent();
  return control != nullptr;
}
