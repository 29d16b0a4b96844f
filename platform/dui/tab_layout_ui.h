// Children stacked in the same place; only the selected one is shown
// ("selectedid"). Selecting sends "tabselect" with the new and old index.
#pragma once

#include "platform/dui/container_ui.h"

namespace DuiLib {

class CTabLayoutUI : public CContainerUI {
 public:
  const wchar_t* GetClass() const override { return L"TabLayoutUI"; }
  void* GetInterface(const wchar_t* name) override;
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool RemoveAt(int index) override;
  int GetCurSel() const { return m_iCurSel; }
  // False for an index out of range; the selection stays.
  virtual bool SelectItem(int index);
  bool SelectItem(CControlUI* control) { return SelectItem(GetItemIndex(control)); }
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoInit() override;

 private:
  void ShowSelected();
  int m_iCurSel = -1;
  int m_iInitSel = 0;
};

}  // namespace DuiLib
