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
  if (!Shows(rect, view) && !Shows(child->GetPos(), view)) {
    child->CControlUI::SetPos(rect, false);
  } else {
    child->SetPos(rect, false);
  }
}

}  // namespace DuiLib
