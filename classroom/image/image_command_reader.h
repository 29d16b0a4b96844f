// The payloads of the phone's image commands (event 1031), read from their
// command stream after the picture's id: pen points of the current stroke, pen
// points of several strokes kept apart by id, and the mapping of a fraction of
// the show to pixels that a move uses. Counts come from the phone, so each is
// held to what the stream actually carries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/stream/byte_stream.h"
#include "platform/gfx/gdiplus_types.h"

struct SBrushRecord {
  float x = 0;
  float y = 0;
  int32_t strokeId = 0;
};

// The picture's id at the start of the stream: UTF-16 up to its NUL, or to the
// stream's end when the NUL is missing.
std::wstring ReadImageId(CByteStream& stream);
// An int32 count, then that many float pairs; no more pairs than the stream holds.
std::vector<Gdiplus::PointF> ReadBrushPoints(CByteStream& stream);
// An int32 byte count, then that many bytes of 12-byte records. False (and the
// data error logged) when the count is below 1, not a multiple of 12, or more
// than the stream holds.
bool ReadBrushRecords(CByteStream& stream, std::vector<SBrushRecord>& records);
// A fraction of the show's width or height in pixels: up to one more size
// beyond either edge, so a phone can push a picture partly off the screen.
int FractionToShowPixels(float fraction, int size);
