// The slide-change stream that the host's event sink hands the frame with
// command 0x90003, and the overlay tags on the shown slide's shapes that name
// outside content. The stream is read only as far as it was written: missing
// values read as zeros, and a record count larger than the bytes left could
// hold is cut to what is there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CByteStream;

struct SOverlayRecord {
  std::wstring text;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

struct SSlideChange {
  int slide = 0;  // the low 16 bits of the index, unsigned
  std::vector<SOverlayRecord> records;
  int notLast = 0;
};

SSlideChange ReadSlideChange(const CByteStream& stream);

enum class EOverlayTag { None, Vr, VrCourse, Lab, Question, Video };

struct SOverlayTag {
  EOverlayTag tag = EOverlayTag::None;
  std::wstring payload;  // the text from the tag's length on
};

// The first tag of "[3D]", "[3DCW]", "[LAB]", "[CEF]", "[VIDEO]" that the text contains.
SOverlayTag FindOverlayTag(const std::wstring& text);
