// A list-bar button ("ListButton" in the skins) that draws, over its own
// state images and text, a logo in a box of its own (centred across the
// button, "logopadding"'s top value from its top) and an optional badge
// ("tipicon" in the "tipPos" box, 55,10,34,17 unless given). Both boxes are
// placed relative to the button. The hot logo shows while the mouse is over
// the button; the expand logo stands in when there is no normal one.
#pragma once

#include "platform/dui/button_ui.h"

class CListButtonUI : public DuiLib::CButtonUI {
 public:
  const wchar_t* GetClass() const override { return L"ListButtonUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;

  // The boxes the logo and the badge are drawn in, in window coordinates.
  RECT LogoBox() const;
  RECT TipBox() const;
  // The logo description the button's state shows; empty for none.
  const DuiLib::CDuiString& CurrentLogo() const;

 private:
  DuiLib::CDuiString m_normalIcon;
  DuiLib::CDuiString m_hotIcon;
  DuiLib::CDuiString m_expandIcon;
  DuiLib::CDuiString m_tipIcon;
  int m_logoWidth = 0;
  int m_logoHeight = 0;
  RECT m_logoPadding{};
  RECT m_tipPos{55, 10, 34, 17};  // x, y, width, height
};
