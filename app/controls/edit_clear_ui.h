// The program's text box for search fields and forms: its tip shows inside
// while it is empty and unfocused (readable even in password mode), a clear
// button appears at its right end while it holds text, and texts a window
// lists as alternative tips are painted as the current tip. The clear button
// ("ClearButton") belongs to the edit's parent and is shared by the edits in
// it; its tag names the edit that shows it, and the window handles its click.
#pragma once

#include <string>
#include <vector>

#include "platform/dui/edit_ui.h"

class CEditClearUI : public DuiLib::CEditUI {
 public:
  CEditClearUI();
  const wchar_t* GetClass() const override { return L"EditClearUI"; }
  void* GetInterface(const wchar_t* name) override;
  void DoInit() override;
  void DoEvent(DuiLib::TEventUI& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintText(HDC hDC) override;

  std::wstring GetTipText() const { return CEditUI::GetTipText().Str(); }
  // What the user typed: empty while the box shows its tip.
  std::wstring GetInputText() const;
  void UpdateClearButton();
  void HideClearButton();
  void SetReplaceAlternativeTips(bool replace) { m_replaceAlternativeTips = replace; }
  std::vector<std::wstring>& TipAlternatives() { return m_tipAlternatives; }
  int GetEditType() const { return m_editType; }

  DuiLib::CEventSource OnTextPainted;
  DuiLib::CEventSource OnTextEmpty;

 private:
  bool OnSizeChanged(void*);
  DuiLib::CControlUI* FindClearButton() const;
  void DrawPlain(HDC hDC, const wchar_t* text);

  bool m_clearEnabled = false;
  DuiLib::CDuiString m_normalClearImage;
  DuiLib::CDuiString m_hotClearImage;
  DuiLib::CDuiString m_pushedClearImage;
  SIZE m_clearImageSize{16, 16};
  SIZE m_clearImagePadding{};
  bool m_parentKeeped = false;
  DuiLib::CControlUI* m_clearButton = nullptr;
  bool m_replaceAlternativeTips = false;
  int m_editType = 0;
  std::vector<std::wstring> m_tipAlternatives;
  DWORD m_tipTextColor = 0xFFBAC0C5;  // the edit's own default
  DWORD m_normalTextColor = 0;
};
