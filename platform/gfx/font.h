// A font: a family at a size in a unit, with a style (bold, italic, underline,
// strikeout). Sizes in points, inches or millimetres are taken at 96 dots per inch.
#pragma once

#include "platform/gfx/font_family.h"
#include "platform/gfx/text_layout.h"

namespace Gdiplus {

class Font {
 public:
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  // The font a GDI font handle selects into the context.
  Font(HDC dc, HFONT font);

  Status GetLastStatus() const { return m_status; }
  INT GetStyle() const { return m_style; }
  REAL GetSize() const { return m_size; }
  Unit GetUnit() const { return m_unit; }
  BOOL IsAvailable() const { return m_status == Ok ? TRUE : FALSE; }

  const orva::gfx::TextFont& TextFont() const { return m_font; }

 private:
  void Build(const std::string& family, REAL emSize, INT style, Unit unit);

  orva::gfx::TextFont m_font;
  REAL m_size = 0;
  INT m_style = FontStyleRegular;
  Unit m_unit = UnitPoint;
  Status m_status = Ok;
};

}  // namespace Gdiplus
