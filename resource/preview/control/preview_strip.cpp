/*
 * Fills a strip with one cell per page and scrolls it by whole groups. Build replaces the cells
 * and ends in SelectPage, which derives the group from the page; Scroll moves the group and leaves
 * the selection alone. Both then set the scroll position and the buttons from m_group.
 */
#include "resource/preview/control/preview_strip.h"

#include <algorithm>
#include <string>

#include "platform/dui/container_ui.h"
#include "platform/dui/option_ui.h"

void CPreviewStrip::Attach(DuiLib::CContainerUI* strip, DuiLib::CControlUI* scrollLeft,
                           DuiLib::CControlUI* scrollRight) {
  m_strip = strip;
  m_scrollLeft = scrollLeft;
  m_scrollRight = scrollRight;
}

// Twelve pages in groups of five give 11 / 5 = 2, the third group. An empty strip gives 0.
int CPreviewStrip::LastGroup() const { return std::max(0, (m_count - 1) / m_groupSize); }

void CPreviewStrip::Build(int count, int current) {
  m_count = count;
  if (m_strip == nullptr) return;
  m_strip->SetVisible(false);
  // The hook runs while the old cells still exist, so a derived strip can let go of them before
  // RemoveAll.
  BeforeRebuild();
  m_strip->RemoveAll();
  m_strip->SetScrollPos({0, 0});
  for (int i = 0; i < count; ++i) {
    if (DuiLib::CControlUI* cell = MakeCell(i)) m_strip->Add(cell);
  }
  AfterBuild();
  m_strip->SetVisible(true);
  SelectPage(current);
}

DuiLib::CControlUI* CPreviewStrip::MakeCell(int index) {
  auto* cell = new DuiLib::COptionUI;
  cell->SetName(kCellName);
  cell->SetFixedWidth(m_cells.width);
  cell->SetFixedHeight(m_cells.height);
  cell->SetPadding(CellPadding(index));
  cell->SetGroup(m_optionGroup);
  cell->SetText(std::to_wstring(index + 1).c_str());
  cell->SetTag(static_cast<UINT_PTR>(index));
  return cell;
}

void CPreviewStrip::MarkSelected(int index) {
  if (auto* cell = dynamic_cast<DuiLib::COptionUI*>(m_strip->GetItemAt(index))) cell->Selected(true, false);
}

void CPreviewStrip::SelectPage(int index) {
  // Page index 7 in groups of five is group 1, which with cells of 114 and a gap of 7 scrolls to 1
  // * 5 * 121 = 605.
  m_group = std::clamp(index, 0, std::max(0, m_count - 1)) / m_groupSize;
  if (m_strip != nullptr) {
    m_strip->SetScrollPos({GroupOffset(), 0});
    MarkSelected(index);
  }
  UpdateButtons();
}

void CPreviewStrip::Scroll(int step) {
  m_group = std::clamp(m_group + step, 0, LastGroup());
  if (m_strip != nullptr) m_strip->SetScrollPos({GroupOffset(), 0});
  UpdateButtons();
}

void CPreviewStrip::UpdateButtons() {
  // With a single group both conditions fail, so both buttons are disabled.
  if (m_scrollLeft != nullptr) m_scrollLeft->SetEnabled(m_group != 0);
  if (m_scrollRight != nullptr) m_scrollRight->SetEnabled(m_group != LastGroup());
}
