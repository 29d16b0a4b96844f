// Dragging a card onto the slide, the same for both card families. A press
// is remembered; a move of more than 10 pixels (both axes together) with the
// left button still down shows the one drag window under the cursor, with
// the card's picture; the release hides it and tells whether the card was
// dropped on the slide: left of the side panel, below the top 205 pixels of
// the main window and inside the presentation host's window.
//
// A picture larger than 1000 pixels on a side is first scaled to the card
// into a file of its own in the user's private temporary folder, removed
// when the drag ends. UI thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/dui/control_ui.h"

class CDragDialogUI;

bool PassesDragThreshold(POINT press, POINT now);
// The panel point of the release and the cursor on the screen, against the
// main window's and the host window's rectangles.
bool IsOnSlide(POINT releaseInPanel, POINT cursor, const RECT& mainWindow, const RECT& hostWindow);

// The process's one drag window, made on first use.
CDragDialogUI& SharedDragWindow();

class CCardDrag {
 public:
  CCardDrag() = default;
  ~CCardDrag();
  CCardDrag(const CCardDrag&) = delete;
  CCardDrag& operator=(const CCardDrag&) = delete;

  void OnButtonDown(const DuiLib::TEventUI& event);
  // picture: the card's thumbnail file; the window is as wide as the card and as high as the card less its name.
  void OnMouseMove(const DuiLib::TEventUI& event, const DuiLib::CControlUI& card, int nameHeight,
                   const std::wstring& picture);
  // The cursor where the card was dropped on the slide, if it was.
  std::optional<POINT> OnButtonUp(const DuiLib::TEventUI& event);
  bool IsDragging() const { return m_window != nullptr; }

 private:
  std::wstring DragPicture(const std::wstring& picture, SIZE size);
  void End();

  DWORD m_pressTime = 0;
  POINT m_press{-1, -1};
  CDragDialogUI* m_window = nullptr;
  std::wstring m_scaledPicture;
};
