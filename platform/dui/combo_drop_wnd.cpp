#include "platform/dui/combo_drop_wnd.h"

#include <algorithm>

#include "platform/dui/combo_ui.h"
#include "platform/dui/scroll_bar_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"

namespace DuiLib {

namespace {

// The drop-down's column: shows rows it does not own.
class CBorrowedRows : public CVerticalLayoutUI {
 public:
  ~CBorrowedRows() override { m_items.clear(); }
  void Borrow(CControlUI* row) {
    m_items.push_back(row);
    row->SetManager(m_pManager, this, false);
  }
  void ReturnAll() { m_items.clear(); }
};

// The column paints its border before its rows, so a row that paints its own ground (the chosen or hot one) would
// cover a border its inset leaves no room for: each side's inset is at least the border's width.
void KeepRowsInsideTheBorder(CContainerUI& rows) {
  const LONG border = rows.GetBorderSize();
  if (border <= 0) return;
  RECT inset = rows.GetInset();
  for (LONG* side : {&inset.left, &inset.top, &inset.right, &inset.bottom}) *side = std::max(*side, border);
  rows.SetInset(inset);
}

}  // namespace

bool CComboDropWnd::Open() {
  CPaintManagerUI* comboManager = m_pOwner->GetManager();
  if (!comboManager || !comboManager->GetPaintWindow()) return false;
  RECT pos = m_pOwner->GetPos();
  POINT below{pos.left, pos.bottom};
  ClientToScreen(comboManager->GetPaintWindow(), &below);
  if (!Create(comboManager->GetPaintWindow(), nullptr, WS_POPUP, 0, below.x, below.y, pos.right - pos.left,
              m_pOwner->GetDropHeight())) {
    return false;
  }
  m_pm.Init(m_hWnd);
  auto* rows = new CBorrowedRows;
  m_pm.AttachDialog(rows);
  // Rows paint only their chosen and hot states; the rest show the column's ground,
  // white unless the combo's drop box names another.
  rows->SetBkColor(0xFFFFFFFF);
  if (!m_pOwner->GetDropBoxAttributeList().IsEmpty()) rows->ApplyAttributeList(m_pOwner->GetDropBoxAttributeList());
  KeepRowsInsideTheBorder(*rows);
  if (m_pOwner->HasDropScrollBar()) rows->EnableScrollBar(true);
  if (CScrollBarUI* bar = rows->GetVerticalScrollBar(); bar && !m_pOwner->GetScrollBarStyle().IsEmpty()) {
    bar->ApplyAttributeList(m_pOwner->GetScrollBarStyle());
  }
  for (CControlUI* row : m_pOwner->Rows()) rows->Borrow(row);
  rows->NeedUpdate();
  ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
  return true;
}

void CComboDropWnd::GiveBackRows() {
  auto* rows = static_cast<CBorrowedRows*>(m_pm.GetRoot());
  if (!rows) return;
  rows->ReturnAll();
  if (!m_pOwner) return;
  for (CControlUI* row : m_pOwner->Rows()) row->SetManager(m_pOwner->GetManager(), m_pOwner, false);
}

LRESULT CComboDropWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) GiveBackRows();
  LRESULT result = 0;
  if (m_pm.MessageHandler(message, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(message, wParam, lParam);
}

void CComboDropWnd::OnFinalMessage(HWND) { delete this; }

}  // namespace DuiLib
