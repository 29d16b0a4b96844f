// The subtitle label of the update window's picture pages: its text always
// in opaque white, centred, anti-aliased, over whatever picture the page
// shows, whatever text colour the skin gives it. With a text effect, no
// text, or disabled, it draws no text at all.
#pragma once

#include "platform/dui/label_ui.h"

class CLabelAlphaUI : public DuiLib::CLabelUI {
 public:
  static constexpr DWORD kTextColor = 0xFFFFFFFF;

  const wchar_t* GetClass() const override { return L"LabelAlphaUI"; }
  void* GetInterface(const wchar_t* name) override;
  void PaintText(HDC hDC) override;
};
