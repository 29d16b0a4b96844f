/*
 * Collects eraser points and fills the gaps between them. The key set refuses a pixel met twice,
 * so the list and the set have to be emptied together.
 */
#include "classroom/ink/eraser_trail.h"

#include <algorithm>
#include <cstdlib>

bool CEraserTrail::Add(POINT point) {
  if (!m_keys.insert(KeyOf(point)).second) return false;
  m_points.push_back(point);
  return true;
}

void CEraserTrail::Clear() {
  m_points.clear();
  m_keys.clear();
}

void CEraserTrail::FillGaps(int penWidth) {
  if (m_points.size() < 2) return;
  const std::vector<POINT> recorded = std::move(m_points);
  // The keys must go too, or Add would refuse the recorded points when they are put back.
  Clear();
  const int step = std::max(1, penWidth - 1);
  for (size_t i = 1; i < recorded.size(); ++i) FillBetween(recorded[i - 1], recorded[i], step);
}

void CEraserTrail::FillBetween(POINT a, POINT b, int step) {
  Add(a);
  Add(b);
  if (std::abs(a.x - b.x) > step) {
    const float k = static_cast<float>(b.y - a.y) / static_cast<float>(b.x - a.x);
    const float c = static_cast<float>(b.y) - static_cast<float>(b.x) * k;
    // From (0, 0) to (10, 5) with step 4, x takes 4 and 8, which adds (4, 2) and (8, 4).
    for (int x = std::min(a.x, b.x) + step; x < std::max(a.x, b.x); x += step) {
      Add(POINT{x, static_cast<int>(k * static_cast<float>(x) + c + 0.5f)});
    }
  } else if (std::abs(a.y - b.y) > step) {
    const int top = std::min(a.y, b.y) + step;
    const int bottom = std::max(a.y, b.y);
    if (a.x == b.x) {
      for (int y = top; y < bottom; y += step) Add(POINT{a.x, y});
      return;
    }
    // Here x differs by at least 1 and y by more than the step, so k is neither infinite nor zero
    // and can be divided by below.
    const float k = static_cast<float>(b.y - a.y) / static_cast<float>(b.x - a.x);
    const float c = static_cast<float>(b.y) - static_cast<float>(b.x) * k;
    for (int y = top; y < bottom; y += step) Add(POINT{static_cast<int>((static_cast<float>(y) - c) / k + 0.5f), y});
  }
}
