#include "platform/dui/option_ui.h"

#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/dui/tab_layout_ui.h"

namespace DuiLib {

COptionUI::~COptionUI() {
  if (m_pManager && !m_sGroupName.IsEmpty()) m_pManager->RemoveOptionGroup(m_sGroupName, this);
}

void* COptionUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"Option" ? this : CButtonUI::GetInterface(name);
}

void COptionUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  CButtonUI::SetManager(manager, parent, init);
  if (manager && !m_sGroupName.IsEmpty()) manager->AddOptionGroup(m_sGroupName, this);
}

void COptionUI::SetGroup(const wchar_t* group) {
  if (m_sGroupName == group) return;
  if (m_pManager && !m_sGroupName.IsEmpty()) m_pManager->RemoveOptionGroup(m_sGroupName, this);
  m_sGroupName = group;
  if (m_pManager && !m_sGroupName.IsEmpty()) m_pManager->AddOptionGroup(m_sGroupName, this);
  Selected(m_bSelected, false);
}

void COptionUI::Selected(bool selected, bool notify) {
  bool changed = m_bSelected != selected;
  m_bSelected = selected;
  if (m_bSelected && m_pManager && !m_sGroupName.IsEmpty()) {
    if (const std::vector<CControlUI*>* group = m_pManager->GetOptionGroup(m_sGroupName)) {
      for (CControlUI* member : std::vector<CControlUI*>(*group)) {
        auto* option = static_cast<COptionUI*>(member->GetInterface(L"Option"));
        if (option && option != this) option->Selected(false, notify);
      }
    }
  }
  if (m_bSelected) ShowBoundTab();
  if (changed && notify && m_pManager) m_pManager->SendNotify(this, L"selectchanged");
  if (changed) Invalidate();
}

void COptionUI::SetBindTab(const wchar_t* tabName, int index) {
  m_sBindTabName = tabName;
  m_iBindTabIndex = index;
  if (m_bSelected) ShowBoundTab();
}

void COptionUI::ShowBoundTab() {
  // Before the option joins its window the layout cannot be found; SetManager shows it then.
  if (!m_pManager || m_sBindTabName.IsEmpty() || m_iBindTabIndex < 0) return;
  CControlUI* found = m_pManager->FindControl(m_sBindTabName);
  if (auto* tab = found ? static_cast<CTabLayoutUI*>(found->GetInterface(L"TabLayout")) : nullptr) {
    tab->SelectItem(m_iBindTabIndex);
  }
}

bool COptionUI::Activate() {
  if (!CControlUI::Activate()) return false;
  // A selected option of a group stays selected when clicked again.
  Selected(m_sGroupName.IsEmpty() ? !m_bSelected : true);
  if (m_pManager) m_pManager->SendNotify(this, L"click");
  return true;
}

void COptionUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"group") {
    SetGroup(value);
  } else if (key == L"selected") {
    Selected(ParseBool(value), false);
  } else if (key == L"selectedimage") {
    m_sSelectedImage = value;
  } else if (key == L"selectedtextcolor") {
    if (auto c = ParseColor(value)) m_dwSelectedTextColor = *c;
  } else if (key == L"selectedbkcolor") {
    if (auto c = ParseColor(value)) m_dwSelectedBkColor = *c;
  } else if (key == L"bindtabname") {
    SetBindTab(value, m_iBindTabIndex);
  } else if (key == L"bindtabindex") {
    m_iBindTabIndex = static_cast<int>(ParseInt(value).value_or(-1));
    if (m_bSelected) ShowBoundTab();
  } else {
    CButtonUI::SetAttribute(name, value);
  }
}

void COptionUI::PaintStatusImage(HDC hDC) {
  if (m_bSelected && (m_dwSelectedBkColor >> 24)) CRenderEngine::DrawColor(hDC, m_rcItem, m_dwSelectedBkColor);
  if (m_bSelected && !m_sSelectedImage.IsEmpty()) {
    DrawImage(hDC, m_sSelectedImage);
  } else {
    CButtonUI::PaintStatusImage(hDC);
  }
}

void COptionUI::PaintText(HDC hDC) {
  if (!m_bSelected || !m_dwSelectedTextColor) return CButtonUI::PaintText(hDC);
  CDuiString text = DisplayText();
  if (!text.IsEmpty()) DrawLabelText(hDC, text, m_dwSelectedTextColor);
}

}  // namespace DuiLib
