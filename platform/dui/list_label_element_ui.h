// A list row showing its text in the list's font, padding and colours.
#pragma once

#include "platform/dui/list_element_ui.h"

namespace DuiLib {

class CListLabelElementUI : public CListElementUI {
 public:
  const wchar_t* GetClass() const override { return L"ListLabelElementUI"; }
  void* GetInterface(const wchar_t* name) override;
  SIZE EstimateSize(SIZE available) override;
  void PaintText(HDC hDC) override { DrawItemText(hDC, m_rcItem); }
  virtual void DrawItemText(HDC hDC, const RECT& rcItem);
};

}  // namespace DuiLib
