// A button of the image control with a nearly clear round plate behind it, so
// that it takes the pointer over the see-through window where it is round.
#pragma once

#include "platform/dui/button_ui.h"

class CRotationImgButton : public DuiLib::CButtonUI {
 public:
  static constexpr const wchar_t* kClassName = L"RotationImgButton";

  const wchar_t* GetClass() const override { return L"RotationImgButton"; }
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

  bool m_roundBackground = true;
};
