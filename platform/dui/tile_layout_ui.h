// Children in a grid of equal cells, row by row: "itemsize" fixes the cell,
// otherwise "columns" (default 1) splits the width; cell height is the
// child's fixed height when it has one. Child padding separates cells.
#pragma once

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

 private:
  SIZE m_szItem{};
  int m_nColumns = 1;
};

}  // namespace DuiLib
