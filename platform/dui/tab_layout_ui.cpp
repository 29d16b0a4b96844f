#include "platform/dui/tab_layout_ui.h"

#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"

namespace DuiLib {

void* CTabLayoutUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"TabLayout" ? this : CContainerUI::GetInterface(name);
}

bool CTabLayoutUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

bool CTabLayoutUI::AddAt(CControlUI* control, int index) {
  if (!CContainerUI::AddAt(control, index)) return false;
  if (m_iCurSel < 0) {
    m_iCurSel = 0;
  } else if (index <= m_iCurSel) {
    ++m_iCurSel;
  }
  ShowSelected();
  return true;
}

bool CTabLayoutUI::RemoveAt(int index) {
  if (!CContainerUI::RemoveAt(index)) return false;
  if (index < m_iCurSel || m_iCurSel >= GetCount()) --m_iCurSel;
  if (m_iCurSel < 0 && GetCount() > 0) m_iCurSel = 0;
  ShowSelected();
  return true;
}

bool CTabLayoutUI::SelectItem(int index) {
  if (index < 0 || index >= GetCount()) return false;
  if (index == m_iCurSel) return true;
  int old = m_iCurSel;
  m_iCurSel = index;
  ShowSelected();
  NeedUpdate();
  if (m_pManager) m_pManager->SendNotify(this, L"tabselect", static_cast<WPARAM>(index), static_cast<LPARAM>(old));
  return true;
}

void CTabLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (std::wstring_view(name) == L"selectedid") {
    if (auto n = ParseInt(value)) m_iInitSel = static_cast<int>(*n);
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

void CTabLayoutUI::DoInit() {
  if (m_iInitSel >= 0 && m_iInitSel < GetCount()) m_iCurSel = m_iInitSel;
  ShowSelected();
}

void CTabLayoutUI::ShowSelected() {
  for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == m_iCurSel);
}

}  // namespace DuiLib
