/*
 * Sizes the tool grid and turns clicks on its tiles into running tools. Init finds the two tile
 * lists, has the companions service load the tools into this view, and then listens for the
 * manager's notifications. BuildToolGrid keeps both lists at the same columns and size, so the
 * lines of one fall between the cells of the other. A click on a tile hides the view before the
 * tool is run.
 */
#include "classroom/toolbar/interact_tool_view_ui.h"

#include "app/services/blackboard_tool.h"
#include "classroom/toolbar/instrument_companions.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr DWORD kCellBorderColor = 0xFFC8DFAE;

}  // namespace

SToolGrid ToolGridFor(int tools, int columns) {
  if (tools <= 0 || columns <= 0) return {};
  // Adding columns - 1 rounds the division up: 7 tools in 3 columns give (7 + 2) / 3 = 3 rows, so
  // 9 cells. Two tools in 3 columns give one row, narrowed to 2 columns.
  const int rows = (tools + columns - 1) / columns;
  return SToolGrid{rows, rows == 1 && tools < columns ? tools : columns};
}

CInteractToolViewUI::~CInteractToolViewUI() {
  // The manager holds a plain pointer to this view, so it must be dropped before the view is gone.
  if (m_pManager) m_pManager->RemoveNotifier(this);
  BlackBoardToolSlot::Get().DestroyBlackBoard();
}

void CInteractToolViewUI::Init() {
  CInstrumentView::Init();
  m_pList = dynamic_cast<DuiLib::CTileLayoutUI*>(FindSubControl(L"interact_list"));
  m_pGrid = dynamic_cast<DuiLib::CTileLayoutUI*>(FindSubControl(L"interact_list_line"));
  // The lists must be found before this call, since BuildToolGrid does nothing while either
  // pointer is null.
  InstrumentCompanionsSlot::Get().LoadInteractTools(*this);
  if (m_pManager) m_pManager->AddNotifier(this);
}

void CInteractToolViewUI::BuildToolGrid(int tools) {
  if (!m_pList || !m_pGrid) return;
  const SToolGrid grid = ToolGridFor(tools, m_pList->GetColumns());
  if (grid.cells() == 0) return;
  m_pList->SetColumns(grid.columns);
  m_pGrid->SetColumns(grid.columns);
  for (int cell = 0; cell < grid.cells(); ++cell) {
    auto* border = new DuiLib::CControlUI;
    border->SetBorderColor(kCellBorderColor);
    // A cell draws a left line unless it is in the first column and a top line unless it is in the
    // first row, so lines run between cells and not around the grid.
    border->SetAttribute(L"bordersize", cell < grid.columns ? (cell % grid.columns == 0 ? L"0,0,0,0" : L"1,0,0,0")
                                                             : (cell % grid.columns == 0 ? L"0,1,0,0" : L"1,1,0,0"));
    border->SetFixedWidth(m_nItemWidth);
    border->SetFixedHeight(m_nItemHeight);
    m_pGrid->Add(border);
  }
  for (DuiLib::CTileLayoutUI* list : {m_pList, m_pGrid}) {
    list->SetFixedHeight(grid.rows * m_nItemHeight);
    list->SetFixedWidth(grid.columns * m_nItemWidth);
  }
}

void CInteractToolViewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  if (msg.pSender->GetName() == L"interact_item") {
    // The list goes off the screen before the tool comes: a tool may take the screen as it is (the magic pen
    // freezes it), and without a compositor its see-through window shows what the screen was at its start.
    HideView();
    if (m_pManager) m_pManager->Paint();
    InstrumentCompanionsSlot::Get().RunInteractTile(msg.pSender, *this);
  }
  if (msg.pSender->GetName() == L"btn_interact_close") HideView();
}
