#include "classroom/image/image_command_reader.h"

#include <algorithm>
#include <cstring>

#include "core/log/log.h"

namespace {

int32_t Remaining(const CByteStream& stream) { return std::max(0, stream.size - stream.position); }

}  // namespace

std::wstring ReadImageId(CByteStream& stream) {
  std::wstring id;
  while (Remaining(stream) >= 2) {
    char16_t unit = 0;
    std::memcpy(&unit, stream.data + stream.position, sizeof unit);
    stream.position += 2;
    if (unit == 0) break;
    id += static_cast<wchar_t>(unit);
  }
  return id;
}

std::vector<Gdiplus::PointF> ReadBrushPoints(CByteStream& stream) {
  const int32_t count = stream.ReadInt();
  const int32_t held = std::clamp(count, 0, Remaining(stream) / 8);
  std::vector<Gdiplus::PointF> points;
  points.reserve(static_cast<size_t>(held));
  for (int32_t i = 0; i < held; ++i) {
    const float x = stream.ReadFloat();
    const float y = stream.ReadFloat();
    points.emplace_back(x, y);
  }
  return points;
}

bool ReadBrushRecords(CByteStream& stream, std::vector<SBrushRecord>& records) {
  const int32_t bytes = stream.ReadInt();
  if (bytes < 1 || bytes % 12 != 0 || bytes > Remaining(stream)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"AddBrushPointsByArray, MOVE Data error!");
    return false;
  }
  for (int32_t i = 0; i < bytes / 12; ++i) {
    SBrushRecord record;
    record.x = stream.ReadFloat();
    record.y = stream.ReadFloat();
    record.strokeId = stream.ReadInt();
    records.push_back(record);
  }
  return true;
}

int FractionToShowPixels(float fraction, int size) {
  if (fraction < 0) return static_cast<int>(-std::min(-fraction, 1.0f) * static_cast<float>(size));
  if (fraction > 1 + 1e-6f) {
    return static_cast<int>(static_cast<float>(size) + std::min(fraction - 1, 1.0f) * static_cast<float>(size));
  }
  return static_cast<int>(std::min(fraction, 1.0f) * static_cast<float>(size));
}
