/*
 * Stores text layout choices unchecked and offers one shared default.
 */
#include "platform/gfx/string_format.h"

namespace Gdiplus {

Status StringFormat::SetAlignment(StringAlignment align) {
  m_align = align;
  return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment align) {
  m_lineAlign = align;
  return Ok;
}

Status StringFormat::SetFormatFlags(INT flags) {
  m_flags = flags;
  return Ok;
}

Status StringFormat::SetTrimming(StringTrimming trimming) {
  m_trimming = trimming;
  return Ok;
}

// Built on first use and shared by all callers, who must not delete it.
const StringFormat* StringFormat::GenericDefault() {
  static const StringFormat format;
  return &format;
}

}  // namespace Gdiplus
