// Where a slide lands on the slide-show monitor: scaled to fit and centred,
// with bars on two sides. Pure arithmetic, so both controllers share it.
#pragma once

#include <optional>
#include <utility>

struct SShowGeometry {
  float areaWidth;    // monitor, pixels
  float areaHeight;
  float slideWidth;   // slide, points
  float slideHeight;
  // The office draws the slide at a whole number of pixels, centred on a whole pixel.
  bool wholePixels = false;

  // Fractions (clamped to [0, 1]) to monitor pixels; nothing for an empty slide or area.
  std::optional<std::pair<float, float>> FractionToPixels(float x, float y) const;
  // Monitor pixels back to fractions; beyond the far bar they exceed 1.
  std::optional<std::pair<float, float>> PixelsToFraction(float x, float y, bool plain) const;

 private:
  bool IsEmpty() const;
  // The slide's drawn length along the barred axis and the bar before it.
  std::pair<float, float> Drawn(float area, float slide, float scale) const;
};
