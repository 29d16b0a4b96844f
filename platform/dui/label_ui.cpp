#include "platform/dui/label_ui.h"

#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/rect_math.h"
#include "platform/dui/render_engine.h"
#include "platform/gfx/text_layout.h"

namespace DuiLib {

namespace {

struct StyleWord {
  const wchar_t* attribute;
  const wchar_t* value;
  UINT clear;
  UINT set;
};

const StyleWord kStyleWords[] = {
    {L"align", L"left", DT_CENTER | DT_RIGHT, DT_LEFT},
    {L"align", L"center", DT_RIGHT, DT_CENTER},
    {L"align", L"right", DT_CENTER, DT_RIGHT},
    {L"valign", L"top", DT_VCENTER | DT_BOTTOM, DT_TOP},
    {L"valign", L"vcenter", DT_BOTTOM, DT_VCENTER},
    {L"valign", L"center", DT_BOTTOM, DT_VCENTER},
    {L"valign", L"bottom", DT_VCENTER, DT_BOTTOM},
    {L"endellipsis", L"true", 0, DT_END_ELLIPSIS},
    {L"endellipsis", L"false", DT_END_ELLIPSIS, 0},
    {L"multiline", L"true", DT_SINGLELINE, DT_WORDBREAK},
    {L"multiline", L"false", DT_WORDBREAK, DT_SINGLELINE},
};

}  // namespace

CLabelUI::CLabelUI() : m_uTextStyle(DT_VCENTER | DT_SINGLELINE) {}

CLabelUI::~CLabelUI() = default;

void* CLabelUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"Label" ? this : CControlUI::GetInterface(name);
}

void CLabelUI::TextSizeChanged() {
  if (m_bAutoCalcWidth) {
    NeedParentUpdate();
  } else {
    Invalidate();
  }
}

void CLabelUI::SetText(const wchar_t* text) {
  if (m_sText == text) return;
  CControlUI::SetText(text);
  if (m_bAutoCalcWidth) NeedParentUpdate();
}

void CLabelUI::SetTextColor(DWORD color) {
  m_dwTextColor = color;
  Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD color) {
  m_dwDisabledTextColor = color;
  Invalidate();
}

void CLabelUI::SetFont(int font) {
  m_iFont = font;
  TextSizeChanged();
}

void CLabelUI::SetTextPadding(RECT padding) {
  m_rcTextPadding = padding;
  TextSizeChanged();
}

void CLabelUI::SetTextStyle(UINT style) {
  m_uTextStyle = style;
  TextSizeChanged();
}

void CLabelUI::SetShowHtml(bool show) {
  m_bShowHtml = show;
  TextSizeChanged();
}

void CLabelUI::SetAutoCalcWidth(bool autoWidth) {
  m_bAutoCalcWidth = autoWidth;
  NeedParentUpdate();
}

void CLabelUI::SetAutoPadding(RECT padding) {
  m_rcAutoPadding = padding;
  NeedParentUpdate();
}

void CLabelUI::SetBorderRound(SIZE round) {
  m_cxyBorderRound = round;
  Invalidate();
}

RECT CLabelUI::TextBox() const {
  RECT box = Deflate(m_rcItem, m_rcTextPadding);
  return m_bAutoCalcWidth ? Deflate(box, m_rcAutoPadding) : box;
}

SIZE CLabelUI::EstimateSize(SIZE available) {
  SIZE size = CControlUI::EstimateSize(available);
  if (!m_bAutoCalcWidth || !m_pManager) return size;
  CDuiString text = DisplayText();
  SIZE needed = text.IsEmpty() ? SIZE{}
              : m_bShowHtml ? [&] {
                  RECT rc{0, 0, 100000, 100000};
                  CRenderEngine::DrawHtmlText(m_pManager->GetPaintDC(), m_pManager, rc, text, 0, m_uTextStyle | DT_CALCRECT);
                  return SIZE{rc.right, rc.bottom};
                }()
              : CRenderEngine::GetTextSize(m_pManager->GetPaintDC(), m_pManager, text, m_iFont, m_uTextStyle);
  size.cx = needed.cx + m_rcTextPadding.left + m_rcTextPadding.right + m_rcAutoPadding.left + m_rcAutoPadding.right;
  return size;
}

void CLabelUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  std::wstring_view text = value;
  for (const StyleWord& word : kStyleWords) {
    if (key == word.attribute && text == word.value) {
      return SetTextStyle((m_uTextStyle & ~word.clear) | word.set);
    }
  }
  if (key == L"textcolor") {
    if (auto c = ParseColor(text)) SetTextColor(*c);
  } else if (key == L"disabledtextcolor") {
    if (auto c = ParseColor(text)) SetDisabledTextColor(*c);
  } else if (key == L"font") {
    if (auto n = ParseInt(text)) SetFont(static_cast<int>(*n));
  } else if (key == L"textpadding") {
    if (auto r = ParseRect(text)) SetTextPadding(*r);
  } else if (key == L"showhtml") {
    SetShowHtml(ParseBool(text));
  } else if (key == L"autocalcwidth" || key == L"autosize") {
    SetAutoCalcWidth(ParseBool(text));
  } else if (key == L"autopadding") {
    if (auto r = ParseRect(text)) SetAutoPadding(*r);
  } else if (key == L"borderround") {
    if (auto r = ParseSize(text)) SetBorderRound(*r);
  } else if (SetTextEffectAttribute(m_effect, key, text)) {
    Invalidate();
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

void CLabelUI::DrawLabelText(HDC hDC, const wchar_t* text, DWORD color) {
  if (!m_pManager) return;
  RECT rc = TextBox();
  if (!IsEnabled()) color = m_dwDisabledTextColor ? m_dwDisabledTextColor : m_pManager->GetDefaultDisabledColor();
  if (!color) color = m_pManager->GetDefaultFontColor();
  if (m_effect.enabled) {
    DrawEffectText(hDC, text, color, m_uTextStyle);
  } else if (m_bShowHtml) {
    CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, text, color, m_uTextStyle);
  } else {
    if (!m_keptText) m_keptText = std::make_unique<orva::gfx::CKeptTextLayout>();
    const UINT style = m_bFitText ? m_fit.Fit(hDC, m_pManager, rc, text, m_iFont, m_uTextStyle).style : m_uTextStyle;
    CRenderEngine::DrawText(hDC, m_pManager, rc, text, color, m_iFont, style, m_keptText.get());
  }
}

void CLabelUI::DrawEffectText(HDC hDC, const wchar_t* text, DWORD color, UINT style) {
  if (!m_pManager) return;
  CRenderEngine::DrawEffectText(hDC, m_pManager, TextBox(), text, color, m_iFont, style, m_effect);
}

void CLabelUI::PaintBkColor(HDC hDC) {
  if (m_cxyBorderRound.cx <= 0 || m_cxyBorderRound.cy <= 0) return CControlUI::PaintBkColor(hDC);
  if (m_dwBkColor >> 24) CRenderEngine::DrawRoundColor(hDC, m_rcItem, m_cxyBorderRound, m_dwBkColor);
}

CDuiString CLabelUI::GetToolTip() const {
  if (!m_sToolTip.IsEmpty() || !m_bFitText || !m_fit.Shortened()) return m_sToolTip;
  return DisplayText();
}

void CLabelUI::PaintText(HDC hDC) {
  CDuiString text = DisplayText();
  if (!text.IsEmpty()) DrawLabelText(hDC, text, m_dwTextColor);
}

}  // namespace DuiLib
