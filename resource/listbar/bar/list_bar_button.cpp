/*
 * Draws the bar's buttons and reads their skin attributes. The base button follows the explorer's
 * visibility event and repaints with or without its shadow. The expand button adds header images,
 * text colours and a tip, and its paint goes in layers: state image, shadow, tip.
 */
#include "resource/listbar/bar/list_bar_button.h"

#include <string_view>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/attribute_values.h"
#include "platform/dui/dui_string.h"
#include "resource/listbar/four_values.h"

namespace {

// "#ff336699" or "ff336699".
DWORD ParseHexColour(std::wstring_view text) {
  // wcstoul stops at the first character that is not a hex digit, so an empty text gives 0.
  if (!text.empty() && text.front() == L'#') text.remove_prefix(1);
  return static_cast<DWORD>(std::wcstoul(std::wstring(text).c_str(), nullptr, 16));
}

}  // namespace

CListBarButton::CListBarButton() {
  CEventBus::GetInstance()->Subscribe(event_id::kGroupExplorerVisible,
                                      MakeEventDelegate(this, &CListBarButton::OnExplorerShown));
}

CListBarButton::~CListBarButton() {
  // The delegate is built from the same object and method as in the constructor, which is how the
  // bus can match it.
  CEventBus::GetInstance()->Unsubscribe(event_id::kGroupExplorerVisible,
                                        MakeEventDelegate(this, &CListBarButton::OnExplorerShown));
}

bool CListBarButton::OnExplorerShown(SEventRecord* record) {
  m_shadowShown = record != nullptr && record->first != 0;
  Invalidate();
  return true;
}

void CListBarButton::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (DuiLib::EqualNoCase(name, L"normalshadow")) m_shadow = value;
  DuiLib::CButtonUI::SetAttribute(name, value);
}

void CListBarButton::PaintShadow(HDC hDC) {
  if (m_shadowShown && !m_shadow.IsEmpty()) DrawImage(hDC, m_shadow.Str().c_str());
}

void CListBarButton::PaintStatusImage(HDC hDC) {
  DuiLib::CButtonUI::PaintStatusImage(hDC);
  PaintShadow(hDC);
}

void CListBarExpandButton::SetAttribute(const wchar_t* name, const wchar_t* value) {
  const std::wstring_view attribute = name;
  // Text that is no number counts as 0.
  auto number = [value] { return static_cast<int>(DuiLib::ParseInt(value).value_or(0)); };
  if (attribute == L"normalicon") {
    m_normalIcon = value;
  } else if (attribute == L"tipicon") {
    m_tipIcon = value;
  } else if (attribute == L"logowidth") {
    m_logoWidth = number();
  } else if (attribute == L"logoheight") {
    m_logoHeight = number();
  } else if (attribute == L"logopadding") {
    if (auto box = ParseFourValues(value)) m_logoPadding = *box;
  } else if (attribute == L"tipPos") {
    // Four values that cannot be parsed leave the box as it was, so a bad "tipPos" keeps the
    // default.
    if (auto box = ParseFourValues(value)) m_tipPos = *box;
  } else if (attribute == L"textcolor") {
    // This sets both colours, so "expandtextcolor" has to come after "textcolor" in the skin or it
    // is overwritten.
    m_textColour = m_expandedTextColour = ParseHexColour(value);
  } else if (attribute == L"expandtextcolor") {
    m_expandedTextColour = ParseHexColour(value);
  } else if (attribute == L"selectedimage") {
    m_expandedImage = value;
  }
  CListBarButton::SetAttribute(name, value);
}

void CListBarExpandButton::SetExpanded(bool expanded) {
  m_expanded = expanded;
  SetTextColor(expanded ? m_expandedTextColour : m_textColour);
  Invalidate();
}

// With the default box and a button at (0, 200), the result is left 55, top 210, right 89, bottom
// 227.
RECT CListBarExpandButton::TipBox() const {
  const RECT at = GetPos();
  const int left = m_tipPos.left + at.left;
  const int top = m_tipPos.top + at.top;
  return RECT{left, top, left + m_tipPos.right, top + m_tipPos.bottom};
}

void CListBarExpandButton::PaintStatusImage(HDC hDC) {
  if (m_expanded && !m_expandedImage.IsEmpty()) {
    DrawImage(hDC, m_expandedImage.Str().c_str());
  } else {
    // Calls CButtonUI directly, because CListBarButton's version would paint the shadow here and
    // PaintShadow below would draw it a second time.
    DuiLib::CButtonUI::PaintStatusImage(hDC);
  }
  PaintShadow(hDC);
  if (m_tipIcon.IsEmpty()) return;
  // The dest box is relative to the button, so the tip follows it down the bar as well as across.
  const std::wstring tip = m_tipIcon.Str() + L" dest='" + std::to_wstring(m_tipPos.left) + L"," +
                           std::to_wstring(m_tipPos.top) + L"," + std::to_wstring(m_tipPos.left + m_tipPos.right) +
                           L"," + std::to_wstring(m_tipPos.top + m_tipPos.bottom) + L"'";
  DrawImage(hDC, tip.c_str());
}
