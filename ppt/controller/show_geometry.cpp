/*
 * Maps points between fractions of a slide and monitor pixels. Both directions compare the two
 * axis scales, fit the slide by the smaller one and take drawn length and leading bar from the
 * same helper, so they agree on where the slide lies.
 */
#include "ppt/controller/show_geometry.h"

#include <algorithm>

bool SShowGeometry::IsEmpty() const {
  return areaWidth <= 0 || areaHeight <= 0 || slideWidth <= 0 || slideHeight <= 0;
}

std::pair<float, float> SShowGeometry::Drawn(float area, float slide, float scale) const {
  if (!wholePixels) return {slide * scale, (area - slide * scale) / 2};
  // Both casts drop the fraction. With an area of 1081, a slide of 405 and a scale of 2, 810
  // pixels are drawn and the bar is 271 / 2 = 135, because the division is done on ints.
  const int drawn = static_cast<int>(slide * scale);
  return {static_cast<float>(drawn), static_cast<float>((static_cast<int>(area) - drawn) / 2)};
}

std::optional<std::pair<float, float>> SShowGeometry::FractionToPixels(float x, float y) const {
  if (IsEmpty()) return std::nullopt;
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  const float sx = areaWidth / slideWidth;
  const float sy = areaHeight / slideHeight;
  if (sy > sx) {
    const auto [drawn, bar] = Drawn(areaHeight, slideHeight, sx);
    return std::pair{x * areaWidth, bar + y * drawn};
  }
  const auto [drawn, bar] = Drawn(areaWidth, slideWidth, sy);
  return std::pair{bar + x * drawn, y * areaHeight};
}

std::optional<std::pair<float, float>> SShowGeometry::PixelsToFraction(float x, float y, bool plain) const {
  if (IsEmpty()) return std::nullopt;
  if (plain) return std::pair{x / areaWidth, y / areaHeight};
  const float sx = areaWidth / slideWidth;
  const float sy = areaHeight / slideHeight;
  if (sy > sx) {
    const auto [drawn, bar] = Drawn(areaHeight, slideHeight, sx);
    return std::pair{x / areaWidth, y < bar ? 0.0f : (y - bar) / drawn};
  }
  const auto [drawn, bar] = Drawn(areaWidth, slideWidth, sy);
  return std::pair{x < bar ? 0.0f : (x - bar) / drawn, y / areaHeight};
}
