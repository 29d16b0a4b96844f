/*
 * Keeps an optional colour range and, on Apply, builds a copy of the picture with the matching
 * pixels cleared, leaving the source unchanged.
 */
#include "platform/gfx/image_attributes.h"

#include <vector>

namespace Gdiplus {

Status ImageAttributes::SetColorKey(const Color& low, const Color& high) {
  m_hasKey = true;
  m_low = low;
  m_high = high;
  return Ok;
}

Status ImageAttributes::ClearColorKey() {
  m_hasKey = false;
  return Ok;
}

orva::gfx::SurfacePtr ImageAttributes::Apply(const orva::gfx::SurfacePtr& source) const {
  if (!m_hasKey || !source) {
    return source;
  }
  const int width = source->Width();
  const int height = source->Height();
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Read with straight alpha, so a translucent pixel is compared by its own colour and not a
  // darkened one.
  source->ReadStraight(0, 0, width, height, reinterpret_cast<uint8_t*>(pixels.data()), width * 4);
  auto within = [](BYTE value, BYTE low, BYTE high) { return value >= low && value <= high; };
  for (uint32_t& pixel : pixels) {
    Color c(pixel);
    // Both ends are included: with green from 0 to 10, a green of 10 matches and 11 does not.
    if (within(c.GetR(), m_low.GetR(), m_high.GetR()) && within(c.GetG(), m_low.GetG(), m_high.GetG()) &&
        within(c.GetB(), m_low.GetB(), m_high.GetB())) {
      pixel = 0;
    }
  }
  auto keyed = orva::gfx::CSurface::Create(width, height);
  // If no surface can be made, the picture is drawn unkeyed.
  if (!keyed) {
    return source;
  }
  keyed->WriteStraight(0, 0, width, height, reinterpret_cast<const uint8_t*>(pixels.data()), width * 4);
  return keyed;
}

}  // namespace Gdiplus
