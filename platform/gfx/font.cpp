/*
 * Turns a family, size, unit and style, or a GDI font handle, into a TextFont measured in pixels.
 * Both family constructors check that the family is available and then share Build, while the
 * handle constructor copies what the GDI font reports. A constructor that fails records a status
 * and leaves the other members at their defaults, so check the status before using the font.
 */
#include "platform/gfx/font.h"

#include "platform/gfx/gdi_objects.h"

namespace Gdiplus {
namespace {

constexpr double kPixelsPerInch = 96.0;

// Sizes in other units become pixels at the screen's 96 dots per inch.
double PixelsFor(REAL size, Unit unit) {
  switch (unit) {
    case UnitPoint:
      // 12 points become 12 * 96 / 72 = 16 pixels.
      return size * kPixelsPerInch / 72.0;
    case UnitInch:
      return size * kPixelsPerInch;
    case UnitDocument:
      return size * kPixelsPerInch / 300.0;
    case UnitMillimeter:
      return size * kPixelsPerInch / 25.4;
    // UnitPixel and the units not listed above pass through unscaled.
    default:
      return size;
  }
}

}  // namespace

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit) {
  if (family == nullptr || !family->IsAvailable()) {
    m_status = FontFamilyNotFound;
    return;
  }
  Build(family->Utf8Name(), emSize, style, unit);
}

Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit) {
  FontFamily family(familyName);
  if (!family.IsAvailable()) {
    m_status = FontFamilyNotFound;
    return;
  }
  Build(family.Utf8Name(), emSize, style, unit);
}

Font::Font(HDC /*dc*/, HFONT font) {
  auto* gdiFont = dynamic_cast<orva::gfx::CGdiFont*>(font);
  if (gdiFont == nullptr) {
    m_status = InvalidParameter;
    return;
  }
  m_font = gdiFont->ToTextFont();
  m_size = static_cast<REAL>(m_font.pixelSize);
  m_unit = UnitPixel;
  m_style = (m_font.bold ? FontStyleBold : 0) | (m_font.italic ? FontStyleItalic : 0) |
            (m_font.underline ? FontStyleUnderline : 0) | (m_font.strikeout ? FontStyleStrikeout : 0);
}

void Font::Build(const std::string& family, REAL emSize, INT style, Unit unit) {
  // Checked before any member is set, so a refused size leaves the font empty.
  if (emSize <= 0) {
    m_status = InvalidParameter;
    return;
  }
  m_size = emSize;
  m_style = style;
  m_unit = unit;
  m_font.family = family;
  m_font.pixelSize = PixelsFor(emSize, unit);
  m_font.bold = style & FontStyleBold;
  m_font.italic = style & FontStyleItalic;
  m_font.underline = style & FontStyleUnderline;
  m_font.strikeout = style & FontStyleStrikeout;
}

}  // namespace Gdiplus
