// The points an eraser passed over, each pixel once, in the order met. The
// mouse reports far fewer points than the eraser crosses, so before the
// points are tested the gaps between them are filled at the pen's spacing,
// along the line between each pair (steep lines are walked by y).
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/win/win_types.h"

class CEraserTrail {
 public:
  // False when the pixel is already in the trail.
  bool Add(POINT point);
  void FillGaps(int penWidth);
  void Clear();
  // Drops one point (it found its shape).
  void Remove(size_t index) { m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index)); }

  bool Empty() const { return m_points.empty(); }
  const std::vector<POINT>& Points() const { return m_points; }
  static uint32_t KeyOf(POINT point) {
    return (static_cast<uint32_t>(point.y) << 16) | (static_cast<uint32_t>(point.x) & 0xFFFF);
  }

 private:
  void FillBetween(POINT a, POINT b, int step);
  std::vector<POINT> m_points;
  std::set<uint32_t> m_keys;
};
