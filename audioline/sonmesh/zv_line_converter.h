// Turns blocks of one PCM format into another. Only what the outputs can meet
// is supported: a copy between equal formats, and mono 16 <-> 32 bit with the
// rate changed by whole factors; anything else yields an empty block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "audioline/sonmesh/line_format.h"

namespace ZVLineWin {

class CZVLineConverter {
 public:
  CZVLineConverter(const ZVLineFormat& source, const ZVLineFormat& target);

  ZVLineBuffer Convert(const uint8_t* data, size_t length) const;

 private:
  enum class Routine { Copy, Widen, Narrow, Empty };

  template <typename From, typename To>
  ZVLineBuffer Resample(const uint8_t* data, size_t length) const;

  Routine m_routine;
  uint32_t m_up;
  uint32_t m_down;
};

}  // namespace ZVLineWin
