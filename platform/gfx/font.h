// Typefaces by family name, size, style and unit. A family that is not
// installed is reported (FontFamilyNotFound), so callers can fall back.
#pragma once

#include <string>

#include "platform/gfx/gdi_types.h"
#include "platform/gfx/gdiplus_types.h"
#include "platform/gfx/text_layout.h"

namespace Gdiplus {

class FontFamily {
 public:
  FontFamily() : m_status(FontFamilyNotFound) {}
  explicit FontFamily(const WCHAR* name);

  Status GetLastStatus() const { return m_status; }
  BOOL IsAvailable() const { return m_status == Ok ? TRUE : FALSE; }
  Status GetFamilyName(WCHAR name[LF_FACESIZE]) const;
  const std::string& Utf8Name() const { return m_name; }

  static const FontFamily* GenericSansSerif();

 private:
  std::string m_name;
  std::wstring m_wideName;
  Status m_status = Ok;
};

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

class StringFormat {
 public:
  explicit StringFormat(INT flags = 0) : m_flags(flags) {}

  Status SetAlignment(StringAlignment align);
  StringAlignment GetAlignment() const { return m_align; }
  Status SetLineAlignment(StringAlignment align);
  StringAlignment GetLineAlignment() const { return m_lineAlign; }
  Status SetFormatFlags(INT flags);
  INT GetFormatFlags() const { return m_flags; }
  Status SetTrimming(StringTrimming trimming);
  StringTrimming GetTrimming() const { return m_trimming; }

  static const StringFormat* GenericDefault();

 private:
  StringAlignment m_align = StringAlignmentNear;
  StringAlignment m_lineAlign = StringAlignmentNear;
  INT m_flags;
  StringTrimming m_trimming = StringTrimmingCharacter;
};

}  // namespace Gdiplus
