// How text sits in its layout box: horizontal and vertical alignment, wrapping,
// clipping, whole lines only, and how text that does not fit is trimmed.
#pragma once

#include "platform/gfx/gdiplus_types.h"

namespace Gdiplus {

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
