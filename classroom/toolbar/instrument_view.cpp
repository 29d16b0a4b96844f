/*
 * Reads the skin's sizes for a pop-up view and hides the view in step with its owner item.
 */
#include "classroom/toolbar/instrument_view.h"

#include <cwchar>

#include "classroom/toolbar/instrument_item_ui.h"

void CInstrumentView::SetAttribute(const wchar_t* name, const wchar_t* value) {
  const std::wstring_view key(name);
  if (key == L"itemheight") {
    m_nItemHeight = static_cast<int>(std::wcstol(value, nullptr, 10));
  } else if (key == L"itemwidth") {
    m_nItemWidth = static_cast<int>(std::wcstol(value, nullptr, 10));
  } else if (key == L"shadowyoffset") {
    // Parsing stops at the separator, and the second number is read one character past it: "8,4"
    // gives 12, a lone "8" gives 8.
    wchar_t* end = nullptr;
    const long first = std::wcstol(value, &end, 10);
    const long second = *end != L'\0' ? std::wcstol(end + 1, nullptr, 10) : 0;
    m_nShadowOffset = static_cast<int>(first + second);
  }
  CDraggableContainerUI::SetAttribute(name, value);
}

void CInstrumentView::HideView() {
  SetVisible(false);
  if (m_pOwner) {
    // An owner nested under a parent item has the selection cleared on that parent.
    CInstrumentItemUI* item = m_pOwner->GetParentItem() ? m_pOwner->GetParentItem() : m_pOwner;
    item->ClearSelection();
  }
  // Raised last, so handlers find the view already hidden and the selection cleared.
  OnHide(this);
}
