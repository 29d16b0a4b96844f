#include "app/frame/main_frame_commands_stream.h"

#include <algorithm>
#include <cwchar>

#include "core/stream/byte_stream.h"

namespace {

constexpr int kRectangleBytes = 4 * 4;
// A record is at least its text's terminator and its rectangle.
constexpr int kSmallestRecordBytes = 2 + kRectangleBytes;

struct STagName {
  const wchar_t* text;
  EOverlayTag tag;
};
constexpr STagName kTags[] = {{L"[3D]", EOverlayTag::Vr},
                              {L"[3DCW]", EOverlayTag::VrCourse},
                              {L"[LAB]", EOverlayTag::Lab},
                              {L"[CEF]", EOverlayTag::Question},
                              {L"[VIDEO]", EOverlayTag::Video}};

}  // namespace

SSlideChange ReadSlideChange(const CByteStream& stream) {
  // A reader over the written bytes only: the block's spare capacity holds no values.
  CByteStream reader = CByteStream::Borrowed(stream.data, stream.data ? std::max(stream.size, 0) : 0);
  const auto left = [&reader] { return reader.capacity - reader.position; };
  SSlideChange change;
  if (left() >= 4) change.slide = static_cast<int>(static_cast<uint32_t>(reader.ReadInt()) & 0xFFFF);
  const int announced = reader.ReadInt();
  for (int i = 0; i < announced && left() >= kSmallestRecordBytes; ++i) {
    SOverlayRecord record;
    record.text = reader.ReadWString();
    if (left() < kRectangleBytes) {
      // A record cut short ends the stream: nothing after it can be read for what it is.
      reader.position = reader.capacity;
      break;
    }
    record.x = reader.ReadInt();
    record.y = reader.ReadInt();
    record.w = reader.ReadInt();
    record.h = reader.ReadInt();
    change.records.push_back(std::move(record));
  }
  change.notLast = reader.ReadInt();
  return change;
}

SOverlayTag FindOverlayTag(const std::wstring& text) {
  for (const STagName& name : kTags) {
    if (text.find(name.text) == std::wstring::npos) continue;
    const size_t length = std::wcslen(name.text);
    return {name.tag, text.size() > length ? text.substr(length) : std::wstring()};
  }
  return {};
}
