// The byte streams phones send with the tool bar's pen commands, read with
// their sizes trusted no further than the bytes that came: a counted stream
// (int32 count, then that many float pairs or int32 ids) reads at most what
// its size holds, and a stroke-record stream (float x, float y, int32 id per
// record) is taken only in whole records. Points are fractions of the show's
// screen, with the markers -1 (a stroke starts), -2 (it ends) and, in
// records, 255 (the command ends); a fraction that is no number is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class CByteStream;

struct SPenPoint {
  float x;
  float y;
};
struct SStrokeRecord {
  float x;
  float y;
  int32_t id;
};

std::vector<SPenPoint> ReadCountedPoints(CByteStream& stream);
std::vector<int32_t> ReadCountedIds(CByteStream& stream);
// Empty when the size is not a whole number of records.
std::optional<std::vector<SStrokeRecord>> ReadStrokeRecords(CByteStream& stream);

enum class EPenMark { Point, StrokeStart, StrokeEnd, CommandEnd };
// Counted points compare exactly; records with a tolerance of 1e-6 and know the 255 end.
EPenMark MarkOfPoint(const SPenPoint& point);
EPenMark MarkOfRecord(const SStrokeRecord& record);

// A phone's 0xRRGGBB as a stroke's 0x00BBGGRR, black kept off the clear colour (0 becomes 1).
uint32_t StrokeColorOf(uint32_t phoneColor);
// A width of 0 is 5, and stays 5.
int StrokeWidthOf(int& width);
