// What the cloud search may ask for: one row per resource kind with the box
// that selects it, the source it lives in, and its list query and decoder.
// Rows stand in code order, the order the pages are spread over.
#pragma once

#include <cstdint>
#include <string>

#include "core/stream/byte_stream.h"

// kLessons: the outside content source's interior-design lessons, asked of its
// own host and counted by its own total.
enum class ESearchSource { kPlatform, kDrive, kLessons };

struct SSearchKind {
  using Url = std::wstring (*)(const std::wstring& chapter, const std::wstring& words, int32_t offset, int32_t count,
                               int32_t userId, int64_t organisationId);
  using Decoder = bool (*)(const char* reply, CByteStream* stream, int length);
  int code;
  ESearchSource source;
  uint32_t kindBit;  // the result-type bit that selects it
  uint32_t subKindBit;  // the VR sub-kind bit a lesson kind also needs, else 0
  Url url;
  Decoder decode;
};

// In the order the count requests go out: the platform's kinds, the drive's, then the lessons.
const SSearchKind* SearchKindsBegin();
const SSearchKind* SearchKindsEnd();
// Null for a code the search has no row for.
const SSearchKind* SearchKindOf(int code);
// The total a count reply of that kind announces; 0 for an answer of another shape.
int ReadKindTotal(const SSearchKind& kind, const char* reply, int length);

// The card kind of the next item of a page of that kind: reads the leading
// integers the decoder put before it (0 where the stream ends). `previous`
// is the card kind of the item before on the same page, 0 for the first.
int ReadCardKind(int pageKind, CByteStream& stream, int previous);
// The same for a page of the web search, whose records lead with one flag at most.
int ReadWebCardKind(int pageKind, CByteStream& stream);
