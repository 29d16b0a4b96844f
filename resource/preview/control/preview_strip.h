// The strip of page cells under the image previews: one numbered cell per
// page, the current one selected, scrolled a group of cells at a time by
// its left and right buttons. The small preview shows five cells a group,
// the full-screen one seven. A cell's click comes as a "click" of a control
// named kCellName whose tag is the page index. UI thread only.
#pragma once

#include "platform/win/win_types.h"

namespace DuiLib {
class CContainerUI;
class CControlUI;
}  // namespace DuiLib

class CPreviewStrip {
 public:
  static constexpr const wchar_t* kCellName = L"strip_cell";

  // A cell's size and the gap before it (none before the first), and its top padding.
  struct SCells {
    int width = 114;
    int height = 88;
    int gap = 7;
    int top = 10;
  };

  CPreviewStrip(int groupSize, const wchar_t* optionGroup, SCells cells)
      : m_groupSize(groupSize), m_optionGroup(optionGroup), m_cells(cells) {}
  CPreviewStrip(int groupSize, const wchar_t* optionGroup, int cellTop)
      : CPreviewStrip(groupSize, optionGroup, SCells{114, 88, 7, cellTop}) {}
  virtual ~CPreviewStrip() = default;

  // Null controls (a content gone) make every operation do nothing.
  void Attach(DuiLib::CContainerUI* strip, DuiLib::CControlUI* scrollLeft, DuiLib::CControlUI* scrollRight);
  void Build(int count, int current);
  // Scrolls to the page's group and selects its cell.
  void SelectPage(int index);
  // By one group either way, within the first and the last.
  void Scroll(int step);
  int Group() const { return m_group; }
  int LastGroup() const;
  // Where the strip is scrolled to for the current group.
  int GroupOffset() const { return m_group * m_groupSize * CellStep(); }
  int CellStep() const { return m_cells.width + m_cells.gap; }
  const SCells& Cells() const { return m_cells; }

 protected:
  // The cell of page index, with its padding; null leaves the page out.
  virtual DuiLib::CControlUI* MakeCell(int index);
  // Marks the cell at index selected.
  virtual void MarkSelected(int index);
  // Before the cells of the last Build go, and once the new ones are in.
  virtual void BeforeRebuild() {}
  virtual void AfterBuild() {}
  DuiLib::CContainerUI* Strip() const { return m_strip; }
  RECT CellPadding(int index) const { return {index == 0 ? 0 : m_cells.gap, m_cells.top, 0, 0}; }

 private:
  void UpdateButtons();

  const int m_groupSize;
  const wchar_t* m_optionGroup;
  const SCells m_cells;
  DuiLib::CContainerUI* m_strip = nullptr;
  DuiLib::CControlUI* m_scrollLeft = nullptr;
  DuiLib::CControlUI* m_scrollRight = nullptr;
  int m_count = 0;
  int m_group = 0;
};
