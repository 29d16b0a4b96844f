#include "ppt/controller/ebook_pages.h"

#include <cstdint>

#include "core/stream/byte_stream.h"

std::vector<std::wstring> ReadEBookPages(CByteStream& pages) {
  std::vector<std::wstring> paths;
  const int32_t count = pages.ReadInt();
  for (int32_t page = 0; page < count && pages.position < pages.size; ++page) paths.push_back(pages.ReadWString());
  return paths;
}
