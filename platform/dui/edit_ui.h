// One line of typed text: characters from the keyboard while focused,
// Backspace removes the last, Return sends "return", every change sends
// "textchanged". "password" shows the password character instead of the
// text; "tiptext" shows in "tiptextcolor" while the edit is empty;
// "maxchar" limits the length; "readonly" refuses typing.
#pragma once

#include "platform/dui/label_ui.h"

namespace DuiLib {

class CEditUI : public CLabelUI {
 public:
  CEditUI();
  const wchar_t* GetClass() const override { return L"EditUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetPasswordMode(bool password);
  bool IsPasswordMode() const { return m_bPasswordMode; }
  void SetPasswordChar(wchar_t ch) { m_cPasswordChar = ch; }
  void SetTipText(const wchar_t* text);
  CDuiString GetTipText() const { return m_sTipText; }
  void SetMaxChar(UINT max) { m_uMaxChar = max; }
  void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
  bool IsReadOnly() const { return m_bReadOnly; }
  // Kept for windows that turn it on; Return and Escape reach DoEvent either way.
  void SetHandleSpecialKeydown(bool handle) { m_bHandleSpecialKeydown = handle; }
  void SetSel(long start, long end);
  void SetSelAll() { SetSel(0, -1); }
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoEvent(TEventUI& event) override;
  void PaintText(HDC hDC) override;

 protected:
  CDuiString DisplayText() const override;

 private:
  bool m_bPasswordMode = false;
  wchar_t m_cPasswordChar = L'*';
  CDuiString m_sTipText;
  DWORD m_dwTipTextColor = 0xFFBAC0C5;
  UINT m_uMaxChar = 255;
  bool m_bReadOnly = false;
  bool m_bHandleSpecialKeydown = false;
  bool m_bAllSelected = false;
};

}  // namespace DuiLib
