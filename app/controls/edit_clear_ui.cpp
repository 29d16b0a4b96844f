#include "app/controls/edit_clear_ui.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "app/controls/skin_values.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr wchar_t kClearButtonName[] = L"ClearButton";
constexpr int kClearButtonGap = 6;

}  // namespace

CEditClearUI::CEditClearUI() { OnSize += DuiLib::MakeDelegate(this, &CEditClearUI::OnSizeChanged); }

void* CEditClearUI::GetInterface(const wchar_t* name) {
  return wcscasecmp(name, L"EditClear") == 0 ? this : CEditUI::GetInterface(name);
}

void CEditClearUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"clear") {
    m_clearEnabled = true;
  } else if (key == L"normalclearimage") {
    m_normalClearImage = value;
  } else if (key == L"hotclearimage") {
    m_hotClearImage = value;
  } else if (key == L"pushedclearimage") {
    m_pushedClearImage = value;
  } else if (key == L"clearimagesize") {
    if (auto size = ParseTwoIntegers(value)) m_clearImageSize = *size;
  } else if (key == L"clearimagepadding") {
    if (auto padding = ParseTwoIntegers(value)) m_clearImagePadding = *padding;
  } else if (key == L"type") {
    if (auto type = ParseIntegers<1>(value)) m_editType = (*type)[0];
  } else if (key == L"parentkeeped") {
    m_parentKeeped = wcscasecmp(value, L"true") == 0;
  } else if (key == L"tiptextcolor") {
    if (auto colour = ParseSkinColor(value)) m_tipTextColor = *colour;
  } else if (key == L"textcolor") {
    if (auto colour = ParseSkinColor(value)) m_normalTextColor = *colour;
  }
  CEditUI::SetAttribute(name, value);
}

void CEditClearUI::DoInit() {
  SetText(CEditUI::GetTipText());
  SetTextColor(m_tipTextColor);
}

std::wstring CEditClearUI::GetInputText() const {
  std::wstring text = GetText().Str();
  return text == GetTipText() ? std::wstring() : text;
}

void CEditClearUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type == DuiLib::UIEVENT_SETFOCUS && GetInputText().empty()) {
    SetText(L"");
    // The tip took the text colour; typing shows in the skin's own again.
    SetTextColor(m_normalTextColor);
  } else if (event.Type == DuiLib::UIEVENT_KILLFOCUS && GetInputText().empty()) {
    SetTextColor(m_tipTextColor);
    SetText(CEditUI::GetTipText());
  }
  CEditUI::DoEvent(event);
}

DuiLib::CControlUI* CEditClearUI::FindClearButton() const {
  auto* parent = m_pParent ? static_cast<DuiLib::CContainerUI*>(m_pParent->GetInterface(L"Container")) : nullptr;
  return parent ? parent->FindSubControl(kClearButtonName) : nullptr;
}

void CEditClearUI::UpdateClearButton() {
  if (!m_clearEnabled) return;
  auto* parent = m_pParent ? static_cast<DuiLib::CContainerUI*>(m_pParent->GetInterface(L"Container")) : nullptr;
  if (!parent) return;
  DuiLib::CControlUI* button = FindClearButton();
  if (GetInputText().empty()) {
    if (button) button->SetVisible(false);
    SetTextColor(m_tipTextColor);
    return;
  }
  if (!button) {
    auto* made = new DuiLib::CButtonUI;
    made->SetName(kClearButtonName);
    parent->Add(made);
    made->SetFloat(true);
    made->SetFixedWidth(m_clearImageSize.cx);
    made->SetFixedHeight(m_clearImageSize.cy);
    made->SetAttribute(L"normalimage", m_normalClearImage);
    made->SetAttribute(L"pushedimage", m_pushedClearImage);
    made->SetAttribute(L"hotimage", m_hotClearImage);
    button = made;
  } else if (!button->IsVisible()) {
    button->SetVisible(true);
  }
  // Shared by the edits of this parent: the click must reach the one showing it now.
  button->SetTag(reinterpret_cast<UINT_PTR>(this));
  m_clearButton = button;
  OnSizeChanged(nullptr);
}

void CEditClearUI::HideClearButton() {
  DuiLib::CControlUI* button = FindClearButton();
  if (button && button->IsVisible()) button->SetVisible(false);
}

bool CEditClearUI::OnSizeChanged(void*) {
  if (!m_clearButton || !m_pParent) return true;
  const RECT reference = m_parentKeeped ? m_pParent->GetPos() : GetPos();
  const RECT parent = m_pParent->GetPos();
  const LONG right = reference.right - (m_clearImagePadding.cy + kClearButtonGap);
  const LONG top = reference.top + (reference.bottom - reference.top - m_clearImageSize.cy) / 2;
  // Float positions are relative to the parent's corner.
  m_clearButton->SetFloatPos(RECT{right - m_clearImageSize.cx - parent.left, top - parent.top, right - parent.left,
                                  top + m_clearImageSize.cy - parent.top});
  m_clearButton->NeedParentUpdate();
  return true;
}

void CEditClearUI::DrawPlain(HDC hDC, const wchar_t* text) {
  DrawLabelText(hDC, text, IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor);
}

void CEditClearUI::PaintText(HDC hDC) {
  if (m_pManager) {
    if (m_dwTextColor == 0) m_dwTextColor = m_pManager->GetDefaultFontColor();
    if (m_dwDisabledTextColor == 0) m_dwDisabledTextColor = m_pManager->GetDefaultDisabledColor();
  }
  std::wstring text = GetText().Str();
  if (text.empty()) {
    if (!OnTextEmpty.IsEmpty()) OnTextEmpty(nullptr);
    return;
  }
  if (!OnTextPainted.IsEmpty()) OnTextPainted(&text);
  const std::wstring tip = GetTipText();
  if (IsPasswordMode() && text == tip) return DrawPlain(hDC, tip.c_str());
  if (m_replaceAlternativeTips && text != tip &&
      std::find(m_tipAlternatives.begin(), m_tipAlternatives.end(), text) != m_tipAlternatives.end()) {
    return DrawPlain(hDC, tip.c_str());
  }
  CEditUI::PaintText(hDC);
}
