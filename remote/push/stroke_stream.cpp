#include "remote/push/stroke_stream.h"

#include <algorithm>
#include <cstring>

namespace {

class CStrokePacket {
 public:
  CStrokePacket(uint32_t minor, int32_t sub) {
    for (int32_t word : {0, 3, int32_t(minor), sub}) Put(&word);
  }
  void Float(float value) { Put(&value); }
  size_t Size() const { return m_bytes.size(); }
  std::vector<uint8_t> Finish() {
    const int32_t length = int32_t(m_bytes.size());
    std::memcpy(m_bytes.data(), &length, 4);
    return std::move(m_bytes);
  }

 private:
  void Put(const void* word) {
    const auto* bytes = static_cast<const uint8_t*>(word);
    m_bytes.insert(m_bytes.end(), bytes, bytes + 4);
  }
  std::vector<uint8_t> m_bytes;
};

template <typename Write>
void WriteStroke(const SPhoneStroke& stroke, size_t maxPoints, Write write) {
  for (float value : {-1.0f, -1.0f, stroke.width, float(int32_t(stroke.colour))}) write(value);
  const size_t count = std::min(stroke.points.size(), maxPoints);
  for (size_t index = 0; index < count; ++index) {
    write(stroke.points[index].first);
    write(stroke.points[index].second);
  }
  write(-2.0f);
  write(-2.0f);
}

}  // namespace

std::vector<float> BuildStrokeStream(float page, const std::vector<SPhoneStroke>& strokes) {
  std::vector<float> stream = {-3, -3, page};
  for (const SPhoneStroke& stroke : strokes) {
    WriteStroke(stroke, stroke.points.size(), [&stream](float value) { stream.push_back(value); });
  }
  stream.push_back(-4);
  stream.push_back(-4);
  return stream;
}

std::vector<SPhoneStroke> BoardFractions(const std::vector<SPhoneStroke>& pixelStrokes, int left, int top, int right,
                                         int bottom) {
  std::vector<SPhoneStroke> fractions;
  if (right <= left || bottom <= top) return fractions;
  const float width = float(right - left);
  const float height = float(bottom - top);
  for (const SPhoneStroke& stroke : pixelStrokes) {
    SPhoneStroke converted{stroke.width, stroke.colour, {}};
    for (const auto& [x, y] : stroke.points) {
      converted.points.emplace_back(float(int(x) - left) / width, float(int(y) - top) / height);
    }
    fractions.push_back(std::move(converted));
  }
  return fractions;
}

std::vector<std::vector<uint8_t>> SplitStrokeStreamForBinaryPhones(uint32_t minor, int32_t sub, float page,
                                                                   const std::vector<SPhoneStroke>& strokes) {
  std::vector<std::vector<uint8_t>> packets;
  if (strokes.empty()) return packets;
  CStrokePacket packet(minor, sub);
  for (float value : {-3.0f, -3.0f, page}) packet.Float(value);
  for (size_t index = 0; index < strokes.size(); ++index) {
    const size_t points = std::min(strokes[index].points.size(), kBinaryStrokePoints);
    // The line, its end marks and, after the last line, the stream's end must fit.
    const size_t needed = 8 * points + 24 + (index + 1 == strokes.size() ? 8 : 0);
    if (kBinaryStrokePacketBytes - packet.Size() < needed) {
      packets.push_back(packet.Finish());
      packet = CStrokePacket(minor, sub);
    }
    WriteStroke(strokes[index], kBinaryStrokePoints, [&packet](float value) { packet.Float(value); });
  }
  packet.Float(-4);
  packet.Float(-4);
  packets.push_back(packet.Finish());
  return packets;
}
