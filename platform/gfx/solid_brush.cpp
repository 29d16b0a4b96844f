/*
 * Turns a straight ARGB colour into a cairo pattern, for brushes and pens alike.
 */
#include "platform/gfx/solid_brush.h"

namespace Gdiplus {

// The caller destroys the pattern. Colour is not premultiplied: 0x80FF0000 gives red 1.0 at alpha
// 128/255.
cairo_pattern_t* PatternOfColor(ARGB argb) {
  return cairo_pattern_create_rgba(((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                   (argb >> 24) / 255.0);
}

Status SolidBrush::GetColor(Color* color) const {
  if (color == nullptr) {
    return InvalidParameter;
  }
  *color = m_color;
  return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
  m_color = color;
  return Ok;
}

cairo_pattern_t* SolidBrush::CreatePattern() const {
  return PatternOfColor(m_color.GetValue());
}

}  // namespace Gdiplus
