// The list query and the answer's decoder of each cloud kind the panel asks
// for itself: the first page of a category and the later pages of a search.
#pragma once

#include <cstdint>
#include <string>

#include "core/stream/byte_stream.h"

struct SCloudQuery {
  using Url = std::wstring (*)(const std::wstring& chapter, const std::wstring& words, int32_t offset, int32_t count,
                               int32_t userId, int64_t organisationId);
  using Decoder = bool (*)(const char* reply, CByteStream* stream, int length);
  int kind;
  Url url;
  Decoder decode;
};

// Null for a kind the panel makes no query for.
const SCloudQuery* CloudQueryOf(int kind);
