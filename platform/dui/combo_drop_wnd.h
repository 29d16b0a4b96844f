// The drop-down window of a combo: a pop-up window below the combo whose
// paint manager shows the combo's rows, borrowed for as long as it is open
// and handed back (to the combo's manager) when it closes. Deletes itself
// after its last message.
#pragma once

#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_wnd.h"

namespace DuiLib {

class CComboUI;

class CComboDropWnd : public CWindowWnd {
 public:
  explicit CComboDropWnd(CComboUI* owner) : m_pOwner(owner) {}
  // Opens below the combo; false (and nothing open) when the window cannot be made.
  bool Open();
  CPaintManagerUI& GetPaintManager() { return m_pm; }
  // The combo goes away first: forget it.
  void Orphan() { m_pOwner = nullptr; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ComboDropWnd"; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND) override;

 private:
  void GiveBackRows();
  CComboUI* m_pOwner;
  CPaintManagerUI m_pm;
};

}  // namespace DuiLib
