#include "core/animation/curve_obj.h"

#include <algorithm>
#include <array>
#include <cwchar>

CurveObj* CurveObj::CreateLinear() {
  auto* curve = new CurveObj;
  curve->SetName(L"curve.liner");
  const float from = std::wcstof(L"0.000000", nullptr);
  const float to = std::wcstof(L"1.000000", nullptr);
  curve->m_points = {{from, from}, {to, to}};
  return curve;
}

namespace {

// de Casteljau's construction on a copy of three or more points; short curves are worked on the stack.
// Kept apart so that the straight-line path stays a few instructions.
[[gnu::noinline]] CurveObj::Point EvaluateLongCurve(const std::vector<CurveObj::Point>& points, float t) {
  constexpr size_t kOnStack = 8;
  std::array<CurveObj::Point, kOnStack> local;
  std::vector<CurveObj::Point> heap;
  CurveObj::Point* p = local.data();
  if (points.size() > kOnStack) {
    heap = points;
    p = heap.data();
  } else {
    std::copy(points.begin(), points.end(), local.begin());
  }
  for (size_t round = points.size() - 1; round > 0; --round) {
    for (size_t i = 0; i < round; ++i) {
      p[i].first = (1 - t) * p[i].first + t * p[i + 1].first;
      p[i].second = (1 - t) * p[i].second + t * p[i + 1].second;
    }
  }
  return p[0];
}

}  // namespace

CurveObj::Point EvaluateCurve(const std::vector<CurveObj::Point>& points, uint32_t step, int32_t total) {
  if (points.size() < 2) return CurveObj::Point{};
  if (total == 0) return points.front();
  const float t = static_cast<float>(step) / static_cast<float>(total);
  // Called on every step of every running slide: the straight line, the usual curve, needs no copy.
  if (points.size() == 2) {
    return {(1 - t) * points[0].first + t * points[1].first, (1 - t) * points[0].second + t * points[1].second};
  }
  return EvaluateLongCurve(points, t);
}

RECT InterpolateRect(const CurveObj* curve, uint32_t step, int32_t total, const RECT& start, const RECT& end) {
  if (!curve || curve->Points().size() < 2) return start;
  const auto [x, y] = EvaluateCurve(curve->Points(), step, total);
  auto between = [](LONG from, LONG to, float at) { return static_cast<LONG>((to - from) * at + from); };
  return RECT{between(start.left, end.left, x), between(start.top, end.top, y), between(start.right, end.right, x),
              between(start.bottom, end.bottom, y)};
}
