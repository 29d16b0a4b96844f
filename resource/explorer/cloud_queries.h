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
  // The text id the panel's header names the kind by, as the list bar's row of it does: the cloud's row, or for a
  // media kind, which the cloud's row sums with the others, the local row of that kind.
  int title;
};

// Null for a kind the panel makes no query for.
const SCloudQuery* CloudQueryOf(int kind);
