// The stored form's rules for coordinates: a pixel is written as a fraction
// of the view's length (formed in double precision, kept as a float) and read
// back rounded to the nearest pixel of the reading view.
#pragma once

inline float FractionOf(int pixels, int length) {
  return static_cast<float>(static_cast<double>(pixels) / length);
}

inline int PixelsOf(float fraction, int length) {
  return static_cast<int>(static_cast<float>(length) * fraction + 0.5f);
}
