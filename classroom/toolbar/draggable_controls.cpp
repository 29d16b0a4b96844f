/*
 * Turns mouse events into moves of a floating control, held within its parent's rectangle. Both
 * controls feed press, move and release to their own CDragTracker, which works in the coordinates
 * of the mouse events and converts to the parent's only when it places the control. The button
 * also uses the tracker's answer at release to choose between a click and the end of a drag.
 */
#include "classroom/toolbar/draggable_controls.h"

#include <algorithm>

#include "platform/dui/paint_manager_ui.h"
#include "platform/win/cursor.h"

namespace {

// Near-transparent, so the container takes the mouse on a layered window that lets clear pixels through.
constexpr DWORD kMouseCatchingColor = 0x01010101;

bool IsMouseEvent(int type) { return type > DuiLib::UIEVENT__MOUSEBEGIN && type < DuiLib::UIEVENT__MOUSEEND; }

bool Inside(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

// Start position and bounds are captured once here, and Move measures from them, so rounding or
// clamping in one move never carries over to the next.
bool CDragTracker::Press(POINT at, DuiLib::CControlUI& dragged) {
  m_moved = false;
  DuiLib::CControlUI* parent = dragged.GetParent();
  if (parent == nullptr) return false;
  m_pressed = true;
  m_press = at;
  m_start = dragged.GetPos();
  m_bounds = parent->GetPos();
  return true;
}

bool CDragTracker::Release() {
  m_pressed = false;
  const bool moved = m_moved;
  m_moved = false;
  return moved;
}

void CDragTracker::Move(POINT at, DuiLib::CControlUI& dragged) {
  // A pointer outside the parent leaves the control at its last place, and the drag resumes when
  // it comes back.
  if (!m_pressed || !Inside(m_bounds, at)) return;
  SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
  m_moved = true;
  const int width = dragged.GetFixedWidth() > 0 ? dragged.GetFixedWidth() : m_start.right - m_start.left;
  const int height = dragged.GetFixedHeight() > 0 ? dragged.GetFixedHeight() : m_start.bottom - m_start.top;
  int left = std::max<int>(m_start.left + (at.x - m_press.x), m_bounds.left);
  int top = std::max<int>(m_start.top + (at.y - m_press.y), m_bounds.top);
  // With bounds 100 to 500, a start at 150, a press at 160 and a width of 80, a pointer at 490
  // gives 480, which is pulled back to 420 and becomes float position 320.
  if (left + width >= m_bounds.right) left = m_bounds.right - width;
  if (top + height >= m_bounds.bottom) top = m_bounds.bottom - height;
  // Float positions are the parent's; the parent's corner is the bounds' corner.
  dragged.SetFloatPos(RECT{left - m_bounds.left, top - m_bounds.top, left - m_bounds.left + width,
                           top - m_bounds.top + height});
  dragged.NeedParentUpdate();
}

void CDraggableButtonUI::DoEvent(DuiLib::TEventUI& event) {
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
      if (!m_drag.Press(event.ptMouse, Dragged())) {
        DuiLib::CButtonUI::DoEvent(event);
        return;
      }
      break;
    case DuiLib::UIEVENT_BUTTONUP:
      if (m_drag.Release()) {
        // A drag that moved ends here, so it never clicks.
        if (m_uButtonState & DuiLib::UISTATE_CAPTURED) {
          // The base class doesn't see this release, so the pushed look and the capture are
          // cleared here; otherwise the button would stay pressed.
          m_uButtonState &= ~(DuiLib::UISTATE_PUSHED | DuiLib::UISTATE_CAPTURED);
          Invalidate();
        }
        return;
      }
      break;
    case DuiLib::UIEVENT_MOUSEMOVE:
      m_drag.Move(event.ptMouse, Dragged());
      break;
    default:
      break;
  }
  DuiLib::CButtonUI::DoEvent(event);
}

void CDraggableButtonUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (std::wstring_view(name) == L"draggedname") m_sDraggedName = value;
  DuiLib::CButtonUI::SetAttribute(name, value);
}

void CDraggableButtonUI::DoPaint(HDC dc, const RECT& paint) {
  DuiLib::CButtonUI::DoPaint(dc, paint);
  // The name is looked up once, at the first paint, so a later "draggedname" has no effect. An
  // empty or unknown name leaves the button dragging itself.
  if (m_bResolved) return;
  m_bResolved = true;
  DuiLib::CControlUI* named =
      m_pManager && !m_sDraggedName.IsEmpty() ? m_pManager->FindControl(m_sDraggedName.GetData()) : nullptr;
  m_pDragged = named;
  Dragged().SetFloat(true);
}

void CDraggableContainerUI::Init() {
  DuiLib::CContainerUI::Init();
  SetFloat(true);
  // A card the skin paints (a view's dark background) stays; only a bare container is given the faint colour.
  if (GetBkImage().IsEmpty() && (GetBkColor() >> 24) == 0) SetBkColor(kMouseCatchingColor);
}

void CDraggableContainerUI::DoEvent(DuiLib::TEventUI& event) {
  DuiLib::CContainerUI::DoEvent(event);
  // With its mouse disabled the container hands mouse events to its parent and starts no drag of
  // its own.
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    if (m_pParent) m_pParent->DoEvent(event);
    return;
  }
  switch (event.Type) {
    case DuiLib::UIEVENT_SETCURSOR:
      if (IsEnabled()) SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
      break;
    case DuiLib::UIEVENT_BUTTONDOWN:
      m_drag.Press(event.ptMouse, *this);
      break;
    case DuiLib::UIEVENT_BUTTONUP:
      m_drag.Release();
      break;
    case DuiLib::UIEVENT_MOUSEMOVE:
      m_drag.Move(event.ptMouse, *this);
      break;
    default:
      break;
  }
}
