/*
 * Turns raw phone bytes into points, ids and stroke records, and sorts marker values from real
 * positions. Each reader rewinds the stream first, so it can be handed over at any position.
 * Counted streams are cut to what their size can hold, while record streams of an uneven size are
 * refused as a whole. The Mark functions then tell, point by point, where strokes begin and end.
 */
#include "classroom/toolbar/phone_pen_stream.h"

#include <algorithm>
#include <cmath>

#include "core/stream/byte_stream.h"

namespace {

constexpr int kCountBytes = 4;
constexpr int kRecordBytes = 12;

// How many values of `width` bytes a counted stream's size holds after its count.
int32_t BoundedCount(CByteStream& stream, int width) {
  stream.position = 0;
  const int32_t count = stream.ReadInt();
  // The room caps the announced count: 20 bytes with 8-byte values give (20 - 4) / 8 = 2, so a
  // count of 1000 reads 2. A negative count reads none.
  const int32_t room = std::max(0, (stream.size - kCountBytes) / width);
  return std::clamp(count, 0, room);
}

bool Finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

bool Near(float value, float mark) { return std::fabs(value - mark) < 1e-6f; }

}  // namespace

std::vector<SPenPoint> ReadCountedPoints(CByteStream& stream) {
  const int32_t count = BoundedCount(stream, 8);
  std::vector<SPenPoint> points;
  points.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const float x = stream.ReadFloat();
    const float y = stream.ReadFloat();
    // Both floats are read before the test, so a dropped point does not shift the ones after it;
    // the result may be shorter than the count.
    if (Finite(x, y)) points.push_back({x, y});
  }
  return points;
}

std::vector<int32_t> ReadCountedIds(CByteStream& stream) {
  const int32_t count = BoundedCount(stream, 4);
  std::vector<int32_t> ids;
  ids.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) ids.push_back(stream.ReadInt());
  return ids;
}

std::optional<std::vector<SStrokeRecord>> ReadStrokeRecords(CByteStream& stream) {
  // 24 bytes are two records and 30 bytes are refused; a size of 0 passes and gives an empty list,
  // which differs from nullopt.
  if (stream.size < 0 || stream.size % kRecordBytes != 0) return std::nullopt;
  stream.position = 0;
  std::vector<SStrokeRecord> records;
  records.reserve(static_cast<size_t>(stream.size / kRecordBytes));
  while (stream.position + kRecordBytes <= stream.size) {
    const float x = stream.ReadFloat();
    const float y = stream.ReadFloat();
    const int32_t id = stream.ReadInt();
    if (Finite(x, y)) records.push_back({x, y, id});
  }
  return records;
}

EPenMark MarkOfPoint(const SPenPoint& point) {
  // One coordinate is enough to make a marker, and the end is tested first, so (-1, -2) ends a
  // stroke.
  if (point.x == -2.0f || point.y == -2.0f) return EPenMark::StrokeEnd;
  if (point.x == -1.0f || point.y == -1.0f) return EPenMark::StrokeStart;
  return EPenMark::Point;
}

EPenMark MarkOfRecord(const SStrokeRecord& record) {
  if (Near(record.x, -2.0f) || Near(record.y, -2.0f)) return EPenMark::StrokeEnd;
  if (Near(record.x, -1.0f) || Near(record.y, -1.0f)) return EPenMark::StrokeStart;
  // Tested after the stroke markers, so a record with -1 in one coordinate and 255 in the other is
  // a stroke start.
  if (Near(record.x, 255.0f) || Near(record.y, 255.0f)) return EPenMark::CommandEnd;
  return EPenMark::Point;
}

uint32_t StrokeColorOf(uint32_t phoneColor) {
  // The top byte is cut off before the test for black, so 0xFF000000 also becomes 1, which the
  // swap below turns into 0x010000.
  uint32_t color = phoneColor & 0xFFFFFF;
  if (color == 0) color = 1;
  // Red and blue change places and green stays: 0x123456 becomes 0x563412.
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

int StrokeWidthOf(int& width) {
  // The parameter is a reference, so the default is also written into the caller's variable.
  if (width == 0) width = 5;
  return width;
}
