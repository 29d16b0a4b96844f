// The frozen picture of the show's monitor that the selection window shows
// while the teacher drags: a bitmap the pen owns, drawn as it is.
#pragma once

#include "platform/dui/control_ui.h"
#include "platform/gfx/gdi_types.h"

class CMagicPenScreenUI : public DuiLib::CControlUI {
 public:
  static constexpr const wchar_t* kClassName = L"MagicPenScreen";

  const wchar_t* GetClass() const override { return L"MagicPenScreenUI"; }
  // Not owned; null draws only the control's own background.
  void SetBitmap(HBITMAP bitmap);
  void PaintBkImage(HDC hDC) override;

 private:
  HBITMAP m_bitmap = nullptr;
};
