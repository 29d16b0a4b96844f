/*
 * Picks one routine from the two formats at construction, then runs it on each block without
 * looking at the formats again. Resampling repeats or drops whole samples without filtering, and
 * no state passes from one block to the next.
 */
#include "audioline/sonmesh/zv_line_converter.h"

#include <cstring>

namespace ZVLineWin {

namespace {

// The shift is done unsigned to keep clear of shifting a negative value: -1 becomes 0xFFFF0000,
// which is -65536, and narrowing turns that back into -1.
int32_t ToTarget(int16_t sample, int32_t*) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(sample)) << 16); }
int16_t ToTarget(int32_t sample, int16_t*) { return static_cast<int16_t>(sample >> 16); }

}  // namespace

// Whole-number quotients: 8000 to 16000 gives up 2 and down 0, the reverse gives up 0 and down 2,
// equal rates give 1 and 1.
CZVLineConverter::CZVLineConverter(const ZVLineFormat& source, const ZVLineFormat& target)
    : m_up(source.rate ? target.rate / source.rate : 0), m_down(target.rate ? source.rate / target.rate : 0) {
  bool mono = source.channels == 1 && target.channels == 1;
  if (source == target) {
    m_routine = Routine::Copy;
  } else if (mono && source.bits == 16 && target.bits == 32) {
    m_routine = Routine::Widen;
  } else if (mono && source.bits == 32 && target.bits == 16) {
    m_routine = Routine::Narrow;
  } else {
    m_routine = Routine::Empty;
  }
}

ZVLineBuffer CZVLineConverter::Convert(const uint8_t* data, size_t length) const {
  switch (m_routine) {
    case Routine::Copy:
      return ZVLineBuffer(data, data + length);
    case Routine::Widen:
      return Resample<int16_t, int32_t>(data, length);
    case Routine::Narrow:
      return Resample<int32_t, int16_t>(data, length);
    case Routine::Empty:
      break;
  }
  return {};
}

template <typename From, typename To>
ZVLineBuffer CZVLineConverter::Resample(const uint8_t* data, size_t length) const {
  // Bytes short of a full sample at the end are dropped: 5 bytes of 16-bit data count as 2
  // samples.
  size_t count = length / sizeof(From);
  ZVLineBuffer out;
  auto append = [&out](From sample) {
    To converted = ToTarget(sample, static_cast<To*>(nullptr));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&converted);
    out.insert(out.end(), bytes, bytes + sizeof(To));
  };
  for (size_t i = 0; i < count; ++i) {
    From sample;
    std::memcpy(&sample, data + i * sizeof(From), sizeof(From));
    if (m_up >= 1) {
      for (uint32_t k = 0; k < m_up; ++k) {
        append(sample);
      }
    } else if (m_down > 0 && i % m_down == 0) {
      append(sample);
    }
  }
  return out;
}

}  // namespace ZVLineWin
