#include "classroom/blackboard/board_pages.h"

#include "core/log/log.h"
#include "core/text/string_convert.h"

namespace {

constexpr int kInitialPayloadBytes = 1024;

float Fraction(LONG value, int size) { return size > 0 ? float(double(value) / size) : 0.0f; }

// Back from a fraction the way the ink model rounds: half up, then truncated.
LONG FromFraction(float fraction, int size) { return LONG(float(size) * fraction + 0.5); }

int BytesLeft(const CByteStream& in) { return in.capacity > in.position ? in.capacity - in.position : 0; }

// A count no bigger than the bytes after it: a damaged one would make the
// reader build millions of empty entries from a file of a few bytes.
bool FitsInRest(uint32_t count, const CByteStream& in, const wchar_t* what) {
  if (count <= uint32_t(BytesLeft(in))) return true;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Blackboard file refused: %s count %u, %d bytes left", what,
           count, BytesLeft(in));
  return false;
}

void SerializeLine(CByteStream& out, const SBoardStroke& line, int viewWidth, int viewHeight) {
  out.WriteInt(line.width);
  out.WriteInt(int32_t(line.color));
  out.WriteInt(int32_t(line.points.size()));
  for (const POINT& point : line.points) {
    out.WriteFloat(Fraction(point.x, viewWidth));
    out.WriteFloat(Fraction(point.y, viewHeight));
  }
}

void SerializeArc(CByteStream& out, const SBoardStroke& arc, int viewWidth, int viewHeight) {
  out.WriteInt(arc.width);
  out.WriteInt(int32_t(arc.color));
  out.WriteFloat(viewWidth > 0 ? float(arc.rect.left) / float(viewWidth) : 0.0f);
  out.WriteFloat(viewHeight > 0 ? float(arc.rect.top) / float(viewHeight) : 0.0f);
  out.WriteFloat(viewWidth > 0 ? float(arc.rect.right - arc.rect.left) / float(viewWidth) : 0.0f);
  out.WriteFloat(float(arc.startAngle));
  out.WriteFloat(float(arc.sweepAngle));
}

bool DeserializeLine(CByteStream& in, SBoardStroke& line, int viewWidth, int viewHeight) {
  const uint32_t count = uint32_t(in.ReadInt());
  if (!FitsInRest(count, in, L"point")) return false;
  line.points.clear();
  line.points.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const float x = in.ReadFloat();
    const float y = in.ReadFloat();
    line.points.push_back(POINT{FromFraction(x, viewWidth), FromFraction(y, viewHeight)});
  }
  return true;
}

// The height is not stored: an arc comes back in a square box.
void DeserializeArc(CByteStream& in, SBoardStroke& arc, int viewWidth, int viewHeight) {
  arc.rect.left = FromFraction(in.ReadFloat(), viewWidth);
  arc.rect.top = FromFraction(in.ReadFloat(), viewHeight);
  const LONG side = FromFraction(in.ReadFloat(), viewWidth);
  arc.rect.right = arc.rect.left + side;
  arc.rect.bottom = arc.rect.top + side;
  arc.startAngle = int32_t(in.ReadFloat());
  arc.sweepAngle = int32_t(in.ReadFloat());
}

bool ParsePage(CByteStream& in, SBoardPage& page, int viewWidth, int viewHeight) {
  const int32_t entries = in.ReadInt();
  if (entries > 0 && !FitsInRest(uint32_t(entries), in, L"entry")) return false;
  for (int32_t i = 0; i < entries && BytesLeft(in) >= 4; ++i) {
    const int32_t type = in.ReadInt();
    if (type == kBoardShapeLine || type == kBoardShapeArc) {
      SBoardStroke stroke;
      stroke.type = type;
      if (!DeserializeBoardStroke(in, stroke, viewWidth, viewHeight)) return false;
      page.strokes.push_back(std::move(stroke));
    } else if (type == kBoardShapeBackground) {
      SBoardBackground background;
      DeserializeBoardBackground(in, background);
      page.background = std::move(background);
    }
  }
  return true;
}

}  // namespace

bool SBoardStroke::operator==(const SBoardStroke& other) const {
  auto samePoints = [&] {
    if (points.size() != other.points.size()) return false;
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i].x != other.points[i].x || points[i].y != other.points[i].y) return false;
    }
    return true;
  };
  return type == other.type && width == other.width && color == other.color && samePoints() &&
         rect.left == other.rect.left && rect.top == other.rect.top && rect.right == other.rect.right &&
         rect.bottom == other.rect.bottom && startAngle == other.startAngle && sweepAngle == other.sweepAngle;
}

uint32_t StoredPenColor(uint32_t color) { return color < 0x01000000 ? color | 0xFF000001 : color; }

void SerializeBoardStroke(CByteStream& out, const SBoardStroke& stroke, int viewWidth, int viewHeight) {
  if (stroke.type == kBoardShapeLine) SerializeLine(out, stroke, viewWidth, viewHeight);
  if (stroke.type == kBoardShapeArc) SerializeArc(out, stroke, viewWidth, viewHeight);
}

bool DeserializeBoardStroke(CByteStream& in, SBoardStroke& stroke, int viewWidth, int viewHeight) {
  if (stroke.type != kBoardShapeLine && stroke.type != kBoardShapeArc) return true;
  stroke.width = in.ReadInt();
  stroke.color = StoredPenColor(uint32_t(in.ReadInt()));
  if (stroke.type == kBoardShapeArc) {
    DeserializeArc(in, stroke, viewWidth, viewHeight);
    return true;
  }
  return DeserializeLine(in, stroke, viewWidth, viewHeight);
}

void SerializeBoardBackground(CByteStream& out, const SBoardBackground& background) {
  out.WriteInt(background.rows);
  out.WriteInt(background.columns);
  out.WriteString(WideToUtf8(background.imagePath));
  for (int32_t value : {background.marginLeft, background.marginRight, background.marginTop, background.marginBottom,
                        background.gapX, background.gapY}) {
    out.WriteInt(value);
  }
}

void DeserializeBoardBackground(CByteStream& in, SBoardBackground& background) {
  background.rows = in.ReadInt();
  background.columns = in.ReadInt();
  background.imagePath = Utf8ToWide(in.ReadString());
  background.marginLeft = in.ReadInt();
  background.marginRight = in.ReadInt();
  background.marginTop = in.ReadInt();
  background.marginBottom = in.ReadInt();
  background.gapX = in.ReadInt();
  background.gapY = in.ReadInt();
}

CByteStream SerializeBoardPages(const SBoardPages& board, int viewWidth, int viewHeight) {
  CByteStream out(kInitialPayloadBytes);
  out.WriteInt(int32_t(board.pages.size()));
  out.WriteInt(board.current);
  for (const SBoardPage& page : board.pages) {
    out.WriteInt(int32_t(page.strokes.size() + (page.background ? 1 : 0)));
    for (const SBoardStroke& stroke : page.strokes) {
      out.WriteInt(stroke.type);
      SerializeBoardStroke(out, stroke, viewWidth, viewHeight);
    }
    if (page.background) {
      out.WriteInt(kBoardShapeBackground);
      SerializeBoardBackground(out, *page.background);
    }
  }
  return out;
}

std::optional<SBoardPages> ParseBoardPages(const std::vector<uint8_t>& payload, int viewWidth, int viewHeight) {
  std::vector<uint8_t> bytes = payload;  // the reader needs a writable block
  CByteStream in = CByteStream::Borrowed(bytes.data(), int(bytes.size()));
  SBoardPages board;
  const int32_t pageCount = in.ReadInt();
  board.current = in.ReadInt();
  if (pageCount > 0 && !FitsInRest(uint32_t(pageCount), in, L"page")) return std::nullopt;
  for (int32_t i = 0; i < pageCount; ++i) {
    SBoardPage page;
    if (!ParsePage(in, page, viewWidth, viewHeight)) return std::nullopt;
    board.pages.push_back(std::move(page));
  }
  return board;
}
