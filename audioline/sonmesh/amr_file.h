// The AMR-NB storage format: the magic "#!AMR\n", then frames of one header
// byte (frame type in bits 3 to 6) and the coded speech, whose length follows
// from the frame type. Readers never go past the end: a frame cut short by the
// end of the file counts as absent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace ZVLineWin {

inline constexpr std::string_view kAmrMagic = "#!AMR\n";
// Recorded frames are 12.2 kbit/s: header 0x3C (type 7, quality bit) and 31 bytes.
inline constexpr size_t kAmrRecordedFrameBytes = 32;
inline constexpr size_t kAmrMaxFrameBytes = 32;
inline constexpr int kAmrSamplesPerFrame = 160;

size_t AmrSpeechBytes(uint8_t header);

// Whether the next six bytes are the magic.
bool ReadAmrMagic(std::FILE* file);

// Complete frames after the magic, minus one; leaves the position just after the magic.
int CountAmrFrames(std::FILE* file);

enum class AmrRead { Frame, Skipped, Finished };

// Reads the next frame into frame (header and speech); skip passes over it instead.
AmrRead ReadAmrFrame(std::FILE* file, bool skip, uint8_t (&frame)[kAmrMaxFrameBytes]);

}  // namespace ZVLineWin
