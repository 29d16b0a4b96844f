// What the cloud search may ask for: one row per resource kind with the box
// that selects it, the source it lives in, and its list query and decoder.
// Rows stand in code order, the order the pages are spread over.
#pragma once

#include <cstdint>
#include <string>

#include "core/stream/byte_stream.h"

enum class ESearchSource { kPlatform, kDrive };

struct SSearchKind {
  using Url = std::wstring (*)(const std::wstring& chapter, const std::wstring& words, int32_t offset, int32_t count,
                               int32_t userId, int64_t organisationId);
  using Decoder = bool (*)(const char* reply, CByteStream* stream, int length);
  int code;
  ESearchSource source;
  uint32_t kindBit;  // the result-type bit that selects it
  Url url;
  Decoder decode;
};

// In the order the count requests go out: the platform's kinds, then the drive's.
const SSearchKind* SearchKindsBegin();
const SSearchKind* SearchKindsEnd();
// Null for a code the search has no row for.
const SSearchKind* SearchKindOf(int code);

// The card kind of the next item of a page of that kind: reads the leading
// integers the decoder put before it (0 where the stream ends). `previous`
// is the card kind of the item before on the same page, 0 for the first.
int ReadCardKind(int pageKind, CByteStream& stream, int previous);
// The same for a page of the web search, whose records lead with one flag at most.
int ReadWebCardKind(int pageKind, CByteStream& stream);
