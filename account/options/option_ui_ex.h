// Two controls of the program's own skins. COptionUIEx ("OptionEx") is an
// option button whose plain caption wraps onto as many lines as its width
// needs and keeps its normal text colour when selected (the selection shows
// only through the option's images); with the label's effect on, the
// caption is the label's effect text instead. CListLabelElementUIEx
// ("ListLabelElementEx") is a list entry drawn in a font of its own instead
// of the list's, which the owner sets in code (a script the list's font
// cannot show); its colour follows its state with a hot entry drawn hot even
// when selected, and a disabled one always disabled.
#pragma once

#include "platform/dui/list_label_element_ui.h"
#include "platform/dui/option_ui.h"

inline constexpr int kListEntryDefaultFont = 140000;

class COptionUIEx : public DuiLib::COptionUI {
 public:
  const wchar_t* GetClass() const override { return L"OptionExUI"; }
  void* GetInterface(const wchar_t* name) override;
  void PaintText(HDC hDC) override;
};

class CListLabelElementUIEx : public DuiLib::CListLabelElementUI {
 public:
  const wchar_t* GetClass() const override { return L"ListLabelElementUIEx"; }
  void* GetInterface(const wchar_t* name) override;
  void SetTextFont(int font) { m_textFont = font; }
  int GetTextFont() const { return m_textFont; }
  void DrawItemText(HDC hDC, const RECT& rcItem) override;

 private:
  DWORD StateTextColor();
  int m_textFont = kListEntryDefaultFont;
};

// The two tags for a window's CreateControl (compared without regard to case); null for any other.
DuiLib::CControlUI* CreateOptionControl(const wchar_t* tag);
