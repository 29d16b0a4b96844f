// A button that stays selected: clicking selects it, and in a "group" the
// others are unselected, so one option of a group is selected at a time;
// outside a group a click toggles it. Every change sends "selectchanged".
// An option bound to a tab layout ("bindtabname", "bindtabindex") shows that
// layout's page whenever it becomes selected.
#pragma once

#include "platform/dui/button_ui.h"

namespace DuiLib {

class COptionUI : public CButtonUI {
 public:
  ~COptionUI() override;
  const wchar_t* GetClass() const override { return L"OptionUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
  CDuiString GetGroup() const { return m_sGroupName; }
  void SetGroup(const wchar_t* group);
  bool IsSelected() const { return m_bSelected; }
  virtual void Selected(bool selected, bool notify = true);
  bool Activate() override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;
  void PaintText(HDC hDC) override;
  void SetBindTab(const wchar_t* tabName, int index);

 private:
  void ShowBoundTab();

  bool m_bSelected = false;
  CDuiString m_sGroupName;
  CDuiString m_sSelectedImage;
  DWORD m_dwSelectedTextColor = 0;
  DWORD m_dwSelectedBkColor = 0;
  CDuiString m_sBindTabName;
  int m_iBindTabIndex = -1;
};

}  // namespace DuiLib
