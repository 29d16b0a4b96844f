#include "platform/dui/linear_layout.h"

#include <algorithm>

#include "platform/dui/child_placement.h"
#include "platform/dui/control_ui.h"

namespace DuiLib {

namespace {

// A view of a rectangle or size along an axis: "along" and "across".
struct AxisView {
  Axis axis;
  LONG Along(SIZE s) const { return axis == Axis::Vertical ? s.cy : s.cx; }
  LONG Across(SIZE s) const { return axis == Axis::Vertical ? s.cx : s.cy; }
  LONG Start(const RECT& r) const { return axis == Axis::Vertical ? r.top : r.left; }
  LONG AcrossStart(const RECT& r) const { return axis == Axis::Vertical ? r.left : r.top; }
  LONG End(const RECT& r) const { return axis == Axis::Vertical ? r.bottom : r.right; }
  LONG AcrossEnd(const RECT& r) const { return axis == Axis::Vertical ? r.right : r.bottom; }
  RECT Make(LONG start, LONG length, LONG acrossStart, LONG acrossLength) const {
    return axis == Axis::Vertical ? RECT{acrossStart, start, acrossStart + acrossLength, start + length}
                                  : RECT{start, acrossStart, start + length, acrossStart + acrossLength};
  }
  LONG MinAlong(const CControlUI& c) const { return axis == Axis::Vertical ? c.GetMinHeight() : c.GetMinWidth(); }
  LONG MaxAlong(const CControlUI& c) const { return axis == Axis::Vertical ? c.GetMaxHeight() : c.GetMaxWidth(); }
};

}  // namespace

LONG LayOutInLine(const std::vector<CControlUI*>& items, const RECT& inner, int childPadding, Axis axis,
                  LONG scrolled) {
  AxisView v{axis};
  SIZE available{inner.right - inner.left, inner.bottom - inner.top};
  std::vector<CControlUI*> placed;
  // Each child's wish, asked once: a label sized to its text measures it to answer.
  std::vector<SIZE> wishes;
  LONG fixedTotal = 0;
  int flexible = 0;
  for (CControlUI* item : items) {
    if (!item->IsVisible() || item->IsFloat()) continue;
    placed.push_back(item);
    wishes.push_back(item->EstimateSize(available));
    RECT pad = item->GetPadding();
    fixedTotal += v.Start(pad) + v.End(pad);
    LONG wanted = v.Along(wishes.back());
    if (wanted > 0) {
      fixedTotal += std::clamp(wanted, v.MinAlong(*item), v.MaxAlong(*item));
    } else {
      ++flexible;
    }
  }
  if (placed.size() > 1) fixedTotal += childPadding * static_cast<LONG>(placed.size() - 1);
  LONG share = flexible ? std::max<LONG>(0, v.Along(available) - fixedTotal) / flexible : 0;

  LONG cursor = v.Start(inner) - scrolled;
  for (size_t i = 0; i < placed.size(); ++i) {
    CControlUI* item = placed[i];
    RECT pad = item->GetPadding();
    const SIZE wish = wishes[i];
    LONG length = v.Along(wish) > 0 ? v.Along(wish) : share;
    length = std::clamp(length, v.MinAlong(*item), v.MaxAlong(*item));
    LONG acrossRoom = v.Across(available) - v.AcrossStart(pad) - v.AcrossEnd(pad);
    LONG across = v.Across(wish) > 0 ? std::min(v.Across(wish), acrossRoom) : acrossRoom;
    cursor += v.Start(pad);
    PlaceChild(item, v.Make(cursor, length, v.AcrossStart(inner) + v.AcrossStart(pad), across), inner);
    cursor += length + v.End(pad) + childPadding;
  }
  if (!placed.empty()) cursor -= childPadding;
  return cursor + scrolled - v.Start(inner);
}

}  // namespace DuiLib
