#include "ppt/controller/show_geometry.h"

#include <algorithm>

bool SShowGeometry::IsEmpty() const {
  return areaWidth <= 0 || areaHeight <= 0 || slideWidth <= 0 || slideHeight <= 0;
}

std::optional<std::pair<float, float>> SShowGeometry::FractionToPixels(float x, float y) const {
  if (IsEmpty()) return std::nullopt;
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  const float sx = areaWidth / slideWidth;
  const float sy = areaHeight / slideHeight;
  if (sy > sx) {
    return std::pair{x * areaWidth, (areaHeight - slideHeight * sx) / 2 + y * slideHeight * sx};
  }
  return std::pair{(areaWidth - slideWidth * sy) / 2 + x * slideWidth * sy, y * areaHeight};
}

std::optional<std::pair<float, float>> SShowGeometry::PixelsToFraction(float x, float y, bool plain) const {
  if (IsEmpty()) return std::nullopt;
  if (plain) return std::pair{x / areaWidth, y / areaHeight};
  const float sx = areaWidth / slideWidth;
  const float sy = areaHeight / slideHeight;
  if (sy > sx) {
    const float bar = (areaHeight - slideHeight * sx) / 2;
    return std::pair{x / areaWidth, y < bar ? 0.0f : (y - bar) / (slideHeight * sx)};
  }
  const float bar = (areaWidth - slideWidth * sy) / 2;
  return std::pair{x < bar ? 0.0f : (x - bar) / (slideWidth * sy), y / areaHeight};
}
