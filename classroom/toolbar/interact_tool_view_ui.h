// The interactive tools' view: a grid of tool cells ("interact_list" over
// the cell borders of "interact_list_line"). With n tools in c columns it has
// n / c rows rounded up; a single short row narrows both lists to n columns,
// and the cells past the last tool stay empty. Closing the bar's views
// destroys the blackboard with it. UI thread only.
#pragma once

#include "classroom/toolbar/instrument_view.h"
#include "platform/dui/tile_layout_ui.h"

struct SToolGrid {
  int rows = 0;
  int columns = 0;
  int cells() const { return rows * columns; }
};
// The grid for `tools` tools in a list of `columns` columns; empty without tools.
SToolGrid ToolGridFor(int tools, int columns);

class CInteractToolViewUI : public CInstrumentView, public DuiLib::INotifyUI {
 public:
  ~CInteractToolViewUI() override;
  const wchar_t* GetClass() const override { return L"InteractToolViewUI"; }
  void Init() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  int GetViewWidth() override { return m_pList ? m_pList->GetFixedWidth() : 226; }
  int GetViewHeight() override { return m_pList ? m_pList->GetFixedHeight() + 30 : 310; }

  // Lays the grid out for `tools` tools: the border cells and both lists' sizes.
  void BuildToolGrid(int tools);

 private:
  DuiLib::CTileLayoutUI* m_pList = nullptr;
  DuiLib::CTileLayoutUI* m_pGrid = nullptr;
};
