#include "core/animation/curve_obj.h"

#include <cwchar>

CurveObj* CurveObj::CreateLinear() {
  auto* curve = new CurveObj;
  curve->SetName(L"curve.liner");
  const float from = std::wcstof(L"0.000000", nullptr);
  const float to = std::wcstof(L"1.000000", nullptr);
  curve->m_points = {{from, from}, {to, to}};
  return curve;
}

CurveObj::Point EvaluateCurve(const std::vector<CurveObj::Point>& points, uint32_t step, int32_t total) {
  if (points.size() < 2 || total == 0) return points.size() < 2 ? CurveObj::Point{} : points.front();
  std::vector<CurveObj::Point> p = points;
  const float t = static_cast<float>(step) / static_cast<float>(total);
  for (size_t round = p.size() - 1; round > 0; --round) {
    for (size_t i = 0; i < round; ++i) {
      p[i].first = (1 - t) * p[i].first + t * p[i + 1].first;
      p[i].second = (1 - t) * p[i].second + t * p[i + 1].second;
    }
  }
  return p.front();
}

RECT InterpolateRect(const CurveObj* curve, uint32_t step, int32_t total, const RECT& start, const RECT& end) {
  if (!curve || curve->Points().size() < 2) return start;
  const auto [x, y] = EvaluateCurve(curve->Points(), step, total);
  auto between = [](LONG from, LONG to, float at) { return static_cast<LONG>((to - from) * at + from); };
  return RECT{between(start.left, end.left, x), between(start.top, end.top, y), between(start.right, end.right, x),
              between(start.bottom, end.bottom, y)};
}
