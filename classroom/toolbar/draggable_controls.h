// Controls the teacher drags about the tool bar: a button (or the control it
// names with "draggedname") and a container, each kept inside its parent. A
// press and release without a move is a click; a drag never is.
#pragma once

#include "platform/dui/button_ui.h"
#include "platform/dui/container_ui.h"

// The drag both controls share: where it began and what bounds it.
class CDragTracker {
 public:
  // False when the dragged control has no parent to move within.
  bool Press(POINT at, DuiLib::CControlUI& dragged);
  // True when the press became a drag; the press ends either way.
  bool Release();
  // Moves the dragged control with the pointer while pressed inside the bounds.
  void Move(POINT at, DuiLib::CControlUI& dragged);
  bool IsPressed() const { return m_pressed; }

 private:
  bool m_pressed = false;
  bool m_moved = false;
  POINT m_press{};
  RECT m_start{};
  RECT m_bounds{};
};

class CDraggableButtonUI : public DuiLib::CButtonUI {
 public:
  const wchar_t* GetClass() const override { return L"DraggableButtonUI"; }
  void DoEvent(DuiLib::TEventUI& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoPaint(HDC dc, const RECT& paint) override;

 private:
  DuiLib::CControlUI& Dragged() { return m_pDragged ? *m_pDragged : *this; }

  DuiLib::CDuiString m_sDraggedName;
  DuiLib::CControlUI* m_pDragged = nullptr;
  bool m_bResolved = false;
  CDragTracker m_drag;
};

class CDraggableContainerUI : public DuiLib::CContainerUI {
 public:
  const wchar_t* GetClass() const override { return L"DraggableContainerUI"; }
  void Init() override;
  void DoEvent(DuiLib::TEventUI& event) override;

 private:
  CDragTracker m_drag;
};
