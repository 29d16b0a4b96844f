// The stroke stream through which the blackboard and the brush panel tell
// phones what is drawn on a page: 32-bit floats, -3, -3 and the page value;
// for each line -1, -1, its width, its ARGB colour (read as a signed integer),
// its points' x and y, then -2, -2; after the last line -4, -4.
//
// Binary phones take it in packets of fewer than 8192 bytes, each starting
// with its own header, at most 1001 points a line (a longer line is cut), the
// page marker only in the first packet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct SPhoneStroke {
  float width = 0;
  uint32_t colour = 0;
  std::vector<std::pair<float, float>> points;
};

inline constexpr size_t kBinaryStrokePacketBytes = 8192;
inline constexpr size_t kBinaryStrokePoints = 1001;

std::vector<float> BuildStrokeStream(float page, const std::vector<SPhoneStroke>& strokes);

// Lines drawn in pixels of a board, their points as fractions of it (each
// pixel value truncated first); nothing for an empty board.
std::vector<SPhoneStroke> BoardFractions(const std::vector<SPhoneStroke>& pixelStrokes, int left, int top, int right,
                                         int bottom);

// The packets for binary phones: each a length word, 3, minor, sub, then its
// part of the stream. Nothing for a page without strokes.
std::vector<std::vector<uint8_t>> SplitStrokeStreamForBinaryPhones(uint32_t minor, int32_t sub, float page,
                                                                   const std::vector<SPhoneStroke>& strokes);
