// A typeface family by name. A family that is not installed is reported
// (FontFamilyNotFound), so callers can fall back to another.
#pragma once

#include <string>

#include "platform/gfx/gdi_types.h"
#include "platform/gfx/gdiplus_types.h"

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

}  // namespace Gdiplus
