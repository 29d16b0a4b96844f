// A button that stands for something that is no control of the toolkit, so
// that a novice-guide step can point at it like at any control: a caption
// button the skinned frame draws itself (its place is the frame's record of
// the button, in frame coordinates) or a whole window (its place on the
// screen at the moment of asking). A click on the real thing reaches the
// anchor's notice listeners as a synthetic "click". UI thread only.
#pragma once

#include "platform/dui/button_ui.h"
#include "platform/win/win_types.h"

class CDUIButton;

class CControlAdpterUI : public DuiLib::CButtonUI {
 public:
  void BindCaptionButton(const CDUIButton* button);
  void BindWindow(HWND window);
  const RECT& GetPos() const override;
  // Raises the notice event with a bare "click", when anything listens.
  void FireClick();

 private:
  const CDUIButton* m_button = nullptr;
  HWND m_window = nullptr;
  bool m_boundToButton = false;
  bool m_boundToWindow = false;
  mutable RECT m_pos{};
};
