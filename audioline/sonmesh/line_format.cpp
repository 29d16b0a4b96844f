/*
 * Fills the Windows description of a PCM stream from the line's own format, deriving the two byte
 * sizes.
 */
#include "audioline/sonmesh/line_format.h"

namespace ZVLineWin {

WAVEFORMATEX ToWaveFormat(const ZVLineFormat& format) {
  WAVEFORMATEX wave;
  wave.wFormatTag = WAVE_FORMAT_PCM;
  wave.nChannels = format.channels;
  wave.nSamplesPerSec = format.rate;
  wave.wBitsPerSample = format.bits;
  // Bytes for one sample on all channels: 16 bits in stereo give 16 * 2 / 8 = 4, and at 8000
  // samples a second the next line gives 32000 bytes.
  wave.nBlockAlign = static_cast<WORD>(format.bits * format.channels / 8);
  wave.nAvgBytesPerSec = format.channels * (format.bits / 8) * format.rate;
  wave.cbSize = 0;
  return wave;
}

}  // namespace ZVLineWin
