/*
 * Resolves a family name through the font registry and keeps the spelling found there, in UTF-8
 * and wide form.
 */
#include "platform/gfx/font_family.h"

#include <cwchar>

#include "platform/gfx/font_registry.h"
#include "platform/gfx/wide_text.h"

namespace Gdiplus {

FontFamily::FontFamily(const WCHAR* name) {
  auto found = name ? orva::gfx::FindFamily(name) : std::nullopt;
  if (!found) {
    m_status = FontFamilyNotFound;
    return;
  }
  m_name = *found;
  m_wideName = orva::gfx::WideFromUtf8(m_name);
}

Status FontFamily::GetFamilyName(WCHAR name[LF_FACESIZE]) const {
  if (name == nullptr) {
    return InvalidParameter;
  }
  // wcsncpy adds no terminator when the name fills the space, so the last slot is set separately.
  std::wcsncpy(name, m_wideName.c_str(), LF_FACESIZE - 1);
  name[LF_FACESIZE - 1] = L'\0';
  return m_status;
}

const FontFamily* FontFamily::GenericSansSerif() {
  static const FontFamily family(L"Sans");
  return &family;
}

}  // namespace Gdiplus
