// The vertical scroll bar of a container: a track with a thumb sized to the
// visible part. Dragging the thumb or pressing the track above or below it
// scrolls the container. It belongs to its container, which places it at
// its right edge and shows it only while there is something to scroll.
#pragma once

#include "platform/dui/control_ui.h"

namespace DuiLib {

class CContainerUI;

class CScrollBarUI : public CControlUI {
 public:
  explicit CScrollBarUI(CContainerUI* owner) : m_pOwner(owner) {}
  const wchar_t* GetClass() const override { return L"ScrollBarUI"; }
  void* GetInterface(const wchar_t* name) override;
  CContainerUI* GetOwner() const { return m_pOwner; }
  // The thumb's rectangle for the owner's current scroll position.
  RECT GetThumbRect() const;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoEvent(TEventUI& event) override;
  void PaintStatusImage(HDC hDC) override;

 private:
  LONG ViewHeight() const;
  CContainerUI* m_pOwner;
  DWORD m_dwThumbColor = 0xFFB0B0B0;
  bool m_bDragging = false;
  LONG m_dragStartY = 0;
  LONG m_dragStartPos = 0;
};

}  // namespace DuiLib
