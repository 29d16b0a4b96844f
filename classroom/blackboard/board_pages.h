// What a blackboard keeps of its pages between openings, as plain records:
// each page's strokes in paint order and its template background, and the
// page that was current. The ink model's line and arc shapes convert to and
// from SBoardStroke, its background shape to and from SBoardBackground.
//
// The stored form of a shape follows the ink model's: every value 4 bytes
// little-endian, points and arc boxes as fractions of the board window's size
// (so a board saved on one monitor comes back scaled on another), the
// background independent of the size. A reader short of 4 bytes reads 0 and
// does not move, so a truncated board still builds the pages and strokes its
// counts announce; a count larger than the bytes left is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/stream/byte_stream.h"
#include "platform/win/win_types.h"

enum EBoardShapeType : int32_t {
  kBoardShapeTransform = 0,
  kBoardShapeLine = 1,
  kBoardShapeArc = 2,
  kBoardShapeBackground = 3,
};

// A line (its points) or an arc (its box and angles) with its pen.
struct SBoardStroke {
  int32_t type = kBoardShapeLine;
  int32_t width = 3;
  uint32_t color = 0;  // 0xAARRGGBB as the shape holds it
  std::vector<POINT> points;
  RECT rect{};
  int32_t startAngle = 0;
  int32_t sweepAngle = 0;

  bool operator==(const SBoardStroke&) const;
};

// A page's template: rows and columns of tiles of an image under the skin folder.
struct SBoardBackground {
  int32_t rows = 0;
  int32_t columns = 0;
  std::wstring imagePath;
  int32_t marginLeft = 0;
  int32_t marginTop = 0;
  int32_t marginRight = 0;
  int32_t marginBottom = 0;
  int32_t gapX = 0;
  int32_t gapY = 0;

  bool operator==(const SBoardBackground&) const = default;
};

struct SBoardPage {
  std::vector<SBoardStroke> strokes;
  std::optional<SBoardBackground> background;

  bool operator==(const SBoardPage&) const = default;
};

struct SBoardPages {
  std::vector<SBoardPage> pages;
  int32_t current = -1;  // 0-based; -1 when none is selected

  bool operator==(const SBoardPages&) const = default;
};

// The shape's colour as the ink model's pen stores it: a colour without alpha
// becomes opaque, black 0 becomes 0xFF000001.
uint32_t StoredPenColor(uint32_t color);

// The stored form of one stroke or background, without its type code.
void SerializeBoardStroke(CByteStream& out, const SBoardStroke& stroke, int viewWidth, int viewHeight);
// False when the stroke announces more points than bytes are left.
bool DeserializeBoardStroke(CByteStream& in, SBoardStroke& stroke, int viewWidth, int viewHeight);
void SerializeBoardBackground(CByteStream& out, const SBoardBackground& background);
void DeserializeBoardBackground(CByteStream& in, SBoardBackground& background);

// The file's payload: page count, current index, then every page's entries.
CByteStream SerializeBoardPages(const SBoardPages& board, int viewWidth, int viewHeight);
// Nothing when a count is larger than the bytes left after it (the payload is
// damaged beyond what zeros can stand for). Unknown type codes are skipped,
// a transform's code too: it stores nothing.
std::optional<SBoardPages> ParseBoardPages(const std::vector<uint8_t>& payload, int viewWidth, int viewHeight);
