#include "platform/dui/list_label_element_ui.h"

#include <string_view>

#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/rect_math.h"
#include "platform/dui/render_engine.h"

namespace DuiLib {

namespace {
constexpr LONG kDefaultRowHeight = 24;
}

void* CListLabelElementUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"ListLabelElement" ? this : CListElementUI::GetInterface(name);
}

SIZE CListLabelElementUI::EstimateSize(SIZE) {
  return SIZE{m_cxyFixed.cx, m_cxyFixed.cy > 0 ? m_cxyFixed.cy : kDefaultRowHeight};
}

void CListLabelElementUI::DrawItemText(HDC hDC, const RECT& rcItem) {
  if (m_sText.IsEmpty() || !m_pManager || !m_row.owner) return;
  const TListInfoUI& info = *m_row.owner->GetListInfo();
  DWORD color = m_row.TextColor(*this);
  if (!color) color = m_pManager->GetDefaultFontColor();
  RECT rc = Deflate(rcItem, info.rcTextPadding);
  if (info.bShowHtml) {
    CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, m_sText, color, info.uTextStyle);
  } else {
    CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, color, info.nFont, info.uTextStyle);
  }
}

}  // namespace DuiLib
