// The answer of presentation command 1100 (a download placeholder put on the
// current slide): success, the slide and the placeholder shape, and the point
// it was put at. A short answer reads 0 for what it lacks, so it fails.
#pragma once

#include "core/stream/byte_stream.h"

struct SPlaceholderResult {
  int success = 0;
  int slide = 0;
  int placeholder = 0;
  int x = -1;
  int y = -1;

  static SPlaceholderResult Read(CByteStream& result) {
    result.position = 0;
    SPlaceholderResult read;
    read.success = result.ReadInt();
    read.slide = result.ReadInt();
    read.placeholder = result.ReadInt();
    read.x = result.ReadInt();
    read.y = result.ReadInt();
    return read;
  }
};
