#include "platform/dui/child_placement.h"

#include "platform/dui/control_ui.h"
#include "platform/dui/rect_math.h"

namespace DuiLib {

namespace {

bool Shows(const RECT& rect, const RECT& view) {
  RECT overlap;
  return IntersectRect(&overlap, &rect, &view);
}

}  // namespace

void PlaceChild(CControlUI* child, const RECT& rect, const RECT& view) {
  const RECT& now = child->GetPos();
  if (!Shows(rect, view) && !Shows(now, view)) {
    child->TakeRectOnly(rect);
  } else if (child->IsLaidOut() && rect.right - rect.left == now.right - now.left &&
             rect.bottom - rect.top == now.bottom - now.top) {
    child->MoveTo(rect);
  } else {
    child->SetPos(rect, false);
  }
}

}  // namespace DuiLib
