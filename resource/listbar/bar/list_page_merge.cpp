#include "resource/listbar/bar/list_page_merge.h"

#include <cstring>

namespace {

constexpr int kCountBytes = 4;
constexpr int kTrailerBytes = 12;

int32_t CountOf(const CByteStream& stream) {
  int32_t count = 0;
  std::memcpy(&count, stream.data, kCountBytes);
  return count;
}

}  // namespace

bool MergeListPage(CByteStream& list, const CByteStream& page) {
  if (list.size < kCountBytes + kTrailerBytes || page.size < kCountBytes + kTrailerBytes) return false;
  const int32_t sum = CountOf(list) + CountOf(page);
  const int keep = list.size - kTrailerBytes;
  list.position = keep;
  list.size = keep;
  if (list.WriteBytes(page.size - kCountBytes, page.data + kCountBytes) == 0) {
    list.size = keep + kTrailerBytes;
    return false;
  }
  list.WriteBytesAt(kCountBytes, 0, &sum);
  // A write at an offset counts its bytes into the size as if appended; the list ends where the page ended.
  list.size = keep + page.size - kCountBytes;
  list.position = 0;
  return true;
}
