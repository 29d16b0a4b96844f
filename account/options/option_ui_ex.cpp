#include "account/options/option_ui_ex.h"

#include <string_view>

#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/rect_math.h"
#include "platform/dui/render_engine.h"
#include "platform/gfx/gdi_types.h"

namespace {

bool SameTag(const wchar_t* a, const wchar_t* b) { return DuiLib::CDuiString(a).CompareNoCase(b) == 0; }

}  // namespace

void* COptionUIEx::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"OptionEx" ? this : COptionUI::GetInterface(name);
}

void COptionUIEx::PaintText(HDC hDC) {
  if (!m_pManager) return;
  if (!m_dwTextColor) m_dwTextColor = m_pManager->GetDefaultFontColor();
  if (!m_dwDisabledTextColor) m_dwDisabledTextColor = m_pManager->GetDefaultDisabledColor();
  if (GetEnabledEffect()) return DrawEffectText(hDC, m_sText, m_dwTextColor, m_uTextStyle);
  if (m_sText.IsEmpty()) return;
  RECT rc = DuiLib::Deflate(m_rcItem, m_rcTextPadding);
  const DWORD color = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
  if (m_bShowHtml) {
    DuiLib::CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, m_sText, color, m_uTextStyle | DT_SINGLELINE);
  } else {
    // A single-line style would keep the caption from wrapping, which is this control's purpose.
    const UINT style = (m_uTextStyle & ~DT_SINGLELINE) | DT_WORDBREAK;
    DuiLib::CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, color, m_iFont, style);
  }
}

void* CListLabelElementUIEx::GetInterface(const wchar_t* name) {
  return SameTag(name, L"ListLabelElementEx") ? this : CListLabelElementUI::GetInterface(name);
}

DWORD CListLabelElementUIEx::StateTextColor() {
  const DuiLib::TListInfoUI& info = *m_row.owner->GetListInfo();
  DWORD color = info.dwTextColor;
  if (IsSelected()) color = info.dwSelectedTextColor;
  if (m_row.hot) color = info.dwHotTextColor;
  if (!IsEnabled()) color = info.dwDisabledTextColor;
  return color ? color : m_pManager->GetDefaultFontColor();
}

void CListLabelElementUIEx::DrawItemText(HDC hDC, const RECT& rcItem) {
  if (m_sText.IsEmpty() || !m_pManager || !m_row.owner) return;
  const DuiLib::TListInfoUI& info = *m_row.owner->GetListInfo();
  RECT rc = DuiLib::Deflate(rcItem, info.rcTextPadding);
  const DWORD color = StateTextColor();
  if (info.bShowHtml) {
    DuiLib::CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, m_sText, color, info.uTextStyle | DT_SINGLELINE);
  } else {
    DuiLib::CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, color, m_textFont, info.uTextStyle | DT_SINGLELINE);
  }
}

DuiLib::CControlUI* CreateOptionControl(const wchar_t* tag) {
  if (SameTag(tag, L"OptionEx")) return new COptionUIEx;
  if (SameTag(tag, L"ListLabelElementEx")) return new CListLabelElementUIEx;
  return nullptr;
}
