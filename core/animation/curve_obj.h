// An easing curve: the control points of a Bézier curve from (0, 0) to (1, 1),
// evaluated at step / total. Its x drives an animated rectangle's horizontal
// edges and its y the vertical ones. A control only for its name and lifetime.
#pragma once

#include <utility>
#include <vector>

#include "platform/dui/control_ui.h"

class CurveObj : public DuiLib::CControlUI {
 public:
  using Point = std::pair<float, float>;

  // The straight line "curve.liner".
  static CurveObj* CreateLinear();
  std::vector<Point>& Points() { return m_points; }
  const std::vector<Point>& Points() const { return m_points; }

 private:
  std::vector<Point> m_points;
};

// The point of the curve at step / total (de Casteljau); (0, 0) with fewer than two points.
CurveObj::Point EvaluateCurve(const std::vector<CurveObj::Point>& points, uint32_t step, int32_t total);
// The rectangle between start and end at that step; start without a usable curve.
RECT InterpolateRect(const CurveObj* curve, uint32_t step, int32_t total, const RECT& start, const RECT& end);
