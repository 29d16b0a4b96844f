#include "app/controls/option_button_controls.h"

#include <cwchar>
#include <string_view>

#include "app/controls/skin_values.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"

namespace {

constexpr size_t kCaptionBuffer = 260;
constexpr size_t kShownCharacters = 40;
constexpr int kCutMarkText = 103000;

void* Answer(const wchar_t* asked, const wchar_t* own, void* self, bool ignoreCase) {
  const bool same = ignoreCase ? wcscasecmp(asked, own) == 0 : std::wstring_view(asked) == own;
  return same ? self : nullptr;
}

void DrawAt(HDC hDC, DuiLib::CPaintManagerUI* manager, const RECT& item, const RECT& box,
            const DuiLib::CDuiString& image) {
  if (image.IsEmpty() || !manager) return;
  const RECT dest{item.left + box.left, item.top + box.top, item.left + box.left + box.right,
                  item.top + box.top + box.bottom};
  DuiLib::CRenderEngine::DrawImageString(hDC, manager, dest, image);
}

}  // namespace

void* CAutoResizeOptionUI::GetInterface(const wchar_t* name) {
  void* self = Answer(name, L"AutoResizeOption", this, true);
  return self ? self : COptionUI::GetInterface(name);
}

void* CAutoHideOptionUI::GetInterface(const wchar_t* name) {
  void* self = Answer(name, L"AutoHideOption", this, true);
  return self ? self : COptionUI::GetInterface(name);
}

void CAutoHideOptionUI::SetText(const wchar_t* text) {
  std::wstring shown(text ? text : L"");
  if (shown.size() >= kCaptionBuffer) shown.resize(kCaptionBuffer - 1);
  if (shown.size() > kShownCharacters) {
    shown.resize(kShownCharacters);
    shown += DuiLib::CLanguage::GetText(kCutMarkText).Str();
  }
  COptionUI::SetAttribute(L"align", L"left");
  COptionUI::SetText(shown.c_str());
}

void* CButtonExUI::GetInterface(const wchar_t* name) {
  void* self = Answer(name, L"ButtonEx", this, true);
  return self ? self : CButtonUI::GetInterface(name);
}

void CButtonExUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type == DuiLib::UIEVENT_SETCURSOR) {
    if (m_pManager) m_pManager->SetCursor(DuiLib::UiCursor::Arrow);
    return;
  }
  CButtonUI::DoEvent(event);
}

void CButtonExUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"iconimage") {
    if (m_iconImage == value && m_pManager && !m_iconImage.IsEmpty()) return;
    m_iconImage = value;
    Invalidate();
  } else if (key == L"iconPos") {
    if (auto pos = ParseFourIntegers(value)) m_iconPos = *pos;
  } else {
    CButtonUI::SetAttribute(name, value);
  }
}

void CButtonExUI::PaintStatusImage(HDC hDC) {
  CButtonUI::PaintStatusImage(hDC);
  DrawAt(hDC, m_pManager, m_rcItem, m_iconPos, m_iconImage);
}

void* CIconButtonUI::GetInterface(const wchar_t* name) {
  void* self = Answer(name, L"IconButton", this, true);
  return self ? self : CButtonUI::GetInterface(name);
}

void CIconButtonUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"normalicon") {
    m_normalIcon = value;
  } else if (key == L"hoticon") {
    m_hotIcon = value;
  } else if (key == L"pushedicon") {
    m_pushedIcon = value;
  } else if (key == L"tipicon") {
    m_tipIcon = value;
  } else if (key == L"iconwidth") {
    if (auto v = ParseIntegers<1>(value)) m_iconSize.cx = (*v)[0];
  } else if (key == L"iconheight") {
    if (auto v = ParseIntegers<1>(value)) m_iconSize.cy = (*v)[0];
  } else if (key == L"iconpadding") {
    if (auto v = ParseFourIntegers(value)) m_iconPadding = *v;
  } else if (key == L"tipPos") {
    if (auto v = ParseFourIntegers(value)) m_tipPos = *v;
  } else if (key == L"textcolor") {
    if (auto c = ParseSkinColor(value)) {
      m_textColor = m_pushedTextColor = *c;
      SetTextColor(*c);
    }
  } else if (key == L"pushedtextcolor") {
    if (auto c = ParseSkinColor(value)) m_pushedTextColor = *c;
  }
  if (key != L"textcolor") CButtonUI::SetAttribute(name, value);
}

const DuiLib::CDuiString* CIconButtonUI::CurrentIcon() const {
  if ((m_uButtonState & DuiLib::UISTATE_HOT) && !m_hotIcon.IsEmpty()) return &m_hotIcon;
  if ((m_uButtonState & DuiLib::UISTATE_PUSHED) && !m_pushedIcon.IsEmpty()) return &m_pushedIcon;
  if (!m_normalIcon.IsEmpty()) return &m_normalIcon;
  return nullptr;
}

void CIconButtonUI::PaintStatusImage(HDC hDC) {
  CButtonUI::PaintStatusImage(hDC);
  if (const DuiLib::CDuiString* icon = CurrentIcon()) {
    const RECT box{(GetWidth() - m_iconSize.cx) / 2, m_iconPadding.top, m_iconSize.cx, m_iconSize.cy};
    DrawAt(hDC, m_pManager, m_rcItem, box, *icon);
  }
  DrawAt(hDC, m_pManager, m_rcItem, m_tipPos, m_tipIcon);
}
