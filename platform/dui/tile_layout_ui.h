// Children in a grid of equal cells, row by row: "itemsize" fixes the cell,
// otherwise "columns" (default 1) splits the width; cell height is the
// child's fixed height when it has one. Child padding separates cells.
// A paint walks only the rows in view (found from the scroll position), not
// every child of a long grid.
#pragma once

#include <vector>

#include "platform/dui/container_ui.h"

namespace DuiLib {

class CTileLayoutUI : public CContainerUI {
 public:
  const wchar_t* GetClass() const override { return L"TileLayoutUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetItemSize(SIZE size);
  SIZE GetItemSize() const { return m_szItem; }
  void SetColumns(int columns);
  int GetColumns() const { return m_nColumns; }
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void SetPos(RECT rc, bool needInvalidate = true) override;

 protected:
  void PaintChildren(HDC hDC, const RECT& clip, std::vector<CControlUI*>& painted) override;
  // A child the layout put somewhere of its own after the rows were laid out is painted by its place
  // in the children's order wherever it is.
  void PlacedApart(CControlUI* item);

 private:
  // One row of cells as laid out, in content coordinates (from the content's top, unscrolled).
  struct SRow {
    LONG cellTop;  // grows row by row
    LONG top;      // the highest and lowest edge of the row's children
    LONG bottom;
    LONG lowestSoFar;  // the lowest bottom of this row and every row above it
    size_t first;      // the row's children: m_items[first, end)
    size_t end;
  };

  SIZE m_szItem{};
  int m_nColumns = 1;
  std::vector<SRow> m_rows;
  std::vector<size_t> m_apart;  // floats and children placed apart, in the children's order
  LONG m_rise = 0;              // how far any child reaches above its cell
  static constexpr size_t kNoRows = static_cast<size_t>(-1);
  size_t m_rowsOf = kNoRows;    // the number of children the rows were made of
};

}  // namespace DuiLib
