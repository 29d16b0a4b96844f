#include "core/stream/byte_stream.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/text/string_convert.h"

namespace {
constexpr int kMinimumGrowth = 32;
}

CByteStream::CByteStream(int initialCapacity) {
  const int length = initialCapacity > 0 ? initialCapacity : 0;
  data = static_cast<uint8_t*>(std::calloc(length > 0 ? length : 1, 1));
  capacity = data != nullptr ? length : 0;
  owns = data != nullptr ? 1 : 0;
}

CByteStream CByteStream::Borrowed(void* block, int length) {
  CByteStream stream;
  stream.data = static_cast<uint8_t*>(block);
  stream.capacity = length;
  return stream;
}

CByteStream::CByteStream(CByteStream&& other) noexcept
    : data(other.data), capacity(other.capacity), size(other.size), position(other.position), owns(other.owns) {
  other.data = nullptr;
  other.owns = 0;
  other.capacity = other.size = other.position = 0;
}

void CByteStream::Free() {
  if (owns != 0 && data != nullptr) {
    std::free(data);
    data = nullptr;
    owns = 0;
  }
}

void CByteStream::Assign(const CByteStream& other) {
  if (this == &other) {
    return;
  }
  if (capacity < other.capacity || data == nullptr) {
    auto* block = static_cast<uint8_t*>(std::calloc(other.capacity > 0 ? other.capacity : 1, 1));
    if (block == nullptr) {
      return;
    }
    Free();
    data = block;
  }
  if (other.size > 0) {
    std::memcpy(data, other.data, static_cast<size_t>(other.size));
  }
  // The copy is always this stream's own block, whatever the other one's form,
  // so Free releases it (a borrowed source must not make the copy leak).
  owns = 1;
  capacity = std::max(capacity, other.capacity);
  size = other.size;
  position = other.position;
}

bool CByteStream::EnsureFits(int64_t end) {
  if (end <= capacity) {
    return true;
  }
  if (owns == 0 || end > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  int64_t grown = capacity > 0 ? capacity : kMinimumGrowth;
  while (grown < end) {
    grown *= 2;
  }
  grown = std::min<int64_t>(grown, std::numeric_limits<int32_t>::max());
  auto* block = static_cast<uint8_t*>(std::realloc(data, static_cast<size_t>(grown)));
  if (block == nullptr) {
    return false;
  }
  data = block;
  capacity = static_cast<int32_t>(grown);
  return true;
}

int CByteStream::WriteTyped(const void* source, int width) {
  if (position < 0 || !EnsureFits(static_cast<int64_t>(position) + width)) {
    return 0;
  }
  std::memcpy(data + position, source, static_cast<size_t>(width));
  position += width;
  if (position > size) {
    size += width;
  }
  return 1;
}

// The block's bytes are little-endian because this platform is.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "byte streams are little-endian");

int CByteStream::WriteShort(int16_t value) { return WriteTyped(&value, 2); }
int CByteStream::WriteInt(int32_t value) { return WriteTyped(&value, 4); }
int CByteStream::WriteFloat(float value) { return WriteTyped(&value, 4); }
int CByteStream::WriteInt64(int64_t value) { return WriteTyped(&value, 8); }

int CByteStream::WritePointer(const void* pointer) {
  return WriteInt64(static_cast<int64_t>(reinterpret_cast<intptr_t>(pointer)));
}

int CByteStream::WriteString(const std::string& text) {
  const std::string terminated(text.c_str());
  return WriteTyped(terminated.c_str(), static_cast<int>(terminated.size() + 1));
}

int CByteStream::WriteWString(std::wstring text) {
  std::u16string units = WideToUtf16(std::wstring(text.c_str()));
  units.push_back(u'\0');
  return WriteTyped(units.data(), static_cast<int>(units.size() * 2));
}

int CByteStream::WriteBytes(int count, const void* source) {
  if (count < 0 || position < 0 || !EnsureFits(static_cast<int64_t>(position) + count)) {
    return 0;
  }
  if (count > 0) {
    std::memcpy(data + position, source, static_cast<size_t>(count));
  }
  position += count;
  size += count;
  return 1;
}

int CByteStream::WriteBytesAt(int count, int offset, const void* source) {
  if (count < 0 || offset < 0 || !EnsureFits(static_cast<int64_t>(offset) + count)) {
    return 0;
  }
  if (count > 0) {
    std::memcpy(data + offset, source, static_cast<size_t>(count));
  }
  size += count;
  return 1;
}

bool CByteStream::CanRead(int width) const {
  return data != nullptr && position >= 0 && static_cast<int64_t>(position) + width <= capacity;
}

int32_t CByteStream::ReadInt() {
  int32_t value = 0;
  if (CanRead(4)) {
    std::memcpy(&value, data + position, 4);
    position += 4;
  }
  return value;
}

float CByteStream::ReadFloat() {
  float value = 0.0f;
  if (CanRead(4)) {
    std::memcpy(&value, data + position, 4);
    position += 4;
  }
  return value;
}

int64_t CByteStream::ReadInt64() {
  int64_t value = 0;
  if (CanRead(8)) {
    std::memcpy(&value, data + position, 8);
    position += 8;
  }
  return value;
}

void* CByteStream::ReadPointer() { return reinterpret_cast<void*>(static_cast<intptr_t>(ReadInt64())); }

std::string CByteStream::ReadString() {
  std::string text;
  if (!CanRead(0)) {
    return text;
  }
  int end = position;
  while (end < capacity && data[end] != 0) {
    ++end;
  }
  text.assign(reinterpret_cast<const char*>(data + position), static_cast<size_t>(end - position));
  position = end < capacity ? end + 1 : capacity;
  return text;
}

std::wstring CByteStream::ReadWString() {
  std::u16string units;
  if (!CanRead(0)) {
    return {};
  }
  int at = position;
  while (at + 2 <= capacity) {
    const auto unit = static_cast<char16_t>(data[at] | (data[at + 1] << 8));
    at += 2;
    if (unit == u'\0') {
      position = at;
      return Utf16ToWide(units);
    }
    units.push_back(unit);
  }
  position = capacity;
  return Utf16ToWide(units);
}
