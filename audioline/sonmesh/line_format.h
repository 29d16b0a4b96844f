// The one audio format the line speaks and the 20 ms block it moves audio in.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wave/wave_types.h"

namespace ZVLineWin {

struct ZVLineFormat {
  uint16_t channels = 1;
  uint16_t bits = 16;
  uint32_t rate = 8000;

  bool operator==(const ZVLineFormat&) const = default;
};

// 1 channel of signed 16-bit samples at 8000 Hz.
inline constexpr ZVLineFormat kLineFormat{1, 16, 8000};

// Bytes in 20 ms, computed in integers in this order: 320 for the line format.
inline constexpr uint32_t BlockBytes(const ZVLineFormat& format) {
  return format.bits * (format.rate * 20 / 1000) * format.channels / 8;
}

// An owned block; whoever holds it last frees it.
using ZVLineBuffer = std::vector<uint8_t>;

// The PCM description a wave device is opened with.
WAVEFORMATEX ToWaveFormat(const ZVLineFormat& format);

}  // namespace ZVLineWin
