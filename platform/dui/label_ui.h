// Text in a box: colour, disabled colour, skin font, text padding, alignment
// ("align", "valign", "endellipsis", "multiline") and markup when "showhtml"
// is on; "autocalcwidth" sizes the label to its text, with the room
// "autopadding" asks around it; "borderround" rounds the corners of its
// background colour (the corner ellipse's width and height). With its effect
// on (text_effect.h) plain text is drawn as effect text instead.
#pragma once

#include <memory>

#include "platform/dui/control_ui.h"
#include "platform/dui/label_text_fit.h"
#include "platform/dui/text_effect.h"

namespace orva::gfx {
class CKeptTextLayout;
}

namespace DuiLib {

class CLabelUI : public CControlUI {
 public:
  CLabelUI();
  ~CLabelUI() override;
  const wchar_t* GetClass() const override { return L"LabelUI"; }
  void* GetInterface(const wchar_t* name) override;

  // A label that sizes itself to its text asks its layout again when the text changes.
  void SetText(const wchar_t* text) override;
  void SetTextColor(DWORD color);
  DWORD GetTextColor() const { return m_dwTextColor; }
  void SetDisabledTextColor(DWORD color);
  void SetFont(int font);
  int GetFont() const { return m_iFont; }
  void SetTextPadding(RECT padding);
  RECT GetTextPadding() const { return m_rcTextPadding; }
  void SetTextStyle(UINT style);
  UINT GetTextStyle() const { return m_uTextStyle; }
  void SetShowHtml(bool show = true);
  bool IsShowHtml() const { return m_bShowHtml; }

  // The effect comes from the skin's attributes.
  bool GetEnabledEffect() const { return m_effect.enabled; }

  // The width follows the text ("autocalcwidth", also written "autosize").
  void SetAutoCalcWidth(bool autoWidth);
  bool GetAutoCalcWidth() const { return m_bAutoCalcWidth; }
  // Room left and right of (and above and below) the text of a label that sizes itself to it.
  void SetAutoPadding(RECT padding);
  RECT GetAutoPadding() const { return m_rcAutoPadding; }
  void SetBorderRound(SIZE round);
  SIZE GetBorderRound() const { return m_cxyBorderRound; }
  SIZE EstimateSize(SIZE available) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintBkColor(HDC hDC) override;
  void PaintText(HDC hDC) override;
  // The own tooltip; without one, the whole text while the label shows it shortened.
  CDuiString GetToolTip() const override;
  // Whether the last paint showed the text shortened because it did not fit the box.
  bool IsTextShortened() const { return m_bFitText && m_fit.Shortened(); }

 protected:
  // Where the text goes: the box less the text padding, and the auto padding while the label sizes itself.
  RECT TextBox() const;
  // What changes the width of a label sized to its text lays out its parent again; others only repaint.
  void TextSizeChanged();
  // What is drawn: the text itself unless a subclass shows something else.
  virtual CDuiString DisplayText() const { return m_sText; }
  void DrawLabelText(HDC hDC, const wchar_t* text, DWORD color);
  // The text as effect text in the text box, in the label's font and style.
  void DrawEffectText(HDC hDC, const wchar_t* text, DWORD color, UINT style);

  DWORD m_dwTextColor = 0;
  DWORD m_dwDisabledTextColor = 0;
  int m_iFont = -1;
  RECT m_rcTextPadding{};
  UINT m_uTextStyle;
  bool m_bShowHtml = false;
  bool m_bAutoCalcWidth = false;
  RECT m_rcAutoPadding{};
  SIZE m_cxyBorderRound{};
  TTextEffect m_effect;
  // The plain text's layout from the last paint, drawn again while text, font and box stay.
  std::unique_ptr<orva::gfx::CKeptTextLayout> m_keptText;
  // Plain text that does not fit is wrapped or shortened to fit (label_text_fit.h); a field shows what is typed.
  bool m_bFitText = true;
  CLabelTextFit m_fit;
};

}  // namespace DuiLib
