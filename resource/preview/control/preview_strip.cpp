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

int CPreviewStrip::LastGroup() const { return std::max(0, (m_count - 1) / m_groupSize); }

void CPreviewStrip::Build(int count, int current) {
  m_count = count;
  if (m_strip == nullptr) return;
  m_strip->SetVisible(false);
  m_strip->RemoveAll();
  m_strip->SetScrollPos({0, 0});
  for (int i = 0; i < count; ++i) {
    auto* cell = new DuiLib::COptionUI;
    cell->SetName(kCellName);
    cell->SetFixedWidth(kCellWidth);
    cell->SetFixedHeight(kCellHeight);
    cell->SetPadding({i == 0 ? 0 : kCellGap, m_cellTop, 0, 0});
    cell->SetGroup(m_optionGroup);
    cell->SetText(std::to_wstring(i + 1).c_str());
    cell->SetTag(static_cast<UINT_PTR>(i));
    m_strip->Add(cell);
  }
  m_strip->SetVisible(true);
  SelectPage(current);
}

void CPreviewStrip::SelectPage(int index) {
  m_group = std::clamp(index, 0, std::max(0, m_count - 1)) / m_groupSize;
  if (m_strip != nullptr) {
    m_strip->SetScrollPos({GroupOffset(), 0});
    if (auto* cell = dynamic_cast<DuiLib::COptionUI*>(m_strip->GetItemAt(index))) cell->Selected(true, false);
  }
  UpdateButtons();
}

void CPreviewStrip::Scroll(int step) {
  m_group = std::clamp(m_group + step, 0, LastGroup());
  if (m_strip != nullptr) m_strip->SetScrollPos({GroupOffset(), 0});
  UpdateButtons();
}

void CPreviewStrip::UpdateButtons() {
  if (m_scrollLeft != nullptr) m_scrollLeft->SetEnabled(m_group != 0);
  if (m_scrollRight != nullptr) m_scrollRight->SetEnabled(m_group != LastGroup());
}
