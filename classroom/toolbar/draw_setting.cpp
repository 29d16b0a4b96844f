// What pages in the embedded browser ask of the drawing surface on top: its
// pen ("drawsetting"), or a line or an arc drawn on it. A request that does
// not parse, or whose members are of the wrong type, draws nothing and is
// answered "{}".
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "classroom/blackboard/black_boarder_ui.h"
#include "classroom/ink/arc_shape.h"
#include "classroom/ink/line_shape.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/toolbar/phone_pen_stream.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "core/log/log.h"

namespace {

// Also the answer after a shape was drawn, so the page cannot tell success from refusal by it.
constexpr const char* kEmptyAnswer = "{}";
constexpr int kDefaultWidth = 3;
constexpr int kWidestPen = 100;

// "#RRGGBB" as the drawing views hold colours; a colour that is no colour draws near-black, never clear.
uint32_t ColorOf(const Json::Value& text) {
  // The first character is skipped whatever it is and the rest is read as hex: "#FF0000" gives
  // 0xFF0000. A member that is no string, an empty text and a lone "#" all give 0.
  const std::string value = text.isString() ? text.asString() : std::string();
  uint32_t color = value.size() > 1 ? static_cast<uint32_t>(std::strtoul(value.c_str() + 1, nullptr, 16)) : 0;
  // The test looks at the low 24 bits alone, so a real "#000000" and "#FF000000" become 0x010101
  // just as unreadable text does.
  if ((color & 0xFFFFFF) == 0) color = 0x010101;
  return StrokeColorOf(color);
}

int WidthOf(const Json::Value& shape) {
  const Json::Value& width = shape["width"];
  // 250 becomes 100 and -5 becomes 1, while a missing width, a text or 2.5 is not an integer and
  // gives 3.
  return width.isInt() ? std::clamp(width.asInt(), 1, kWidestPen) : kDefaultWidth;
}

// The point must be an object, since jsoncpp refuses a name lookup on a number or a text; LineOf
// and ArcOf test that first. Fractions are cut towards zero, so 12.9 gives 12, and a missing
// member gives 0.
int Coordinate(const Json::Value& point, const char* name) {
  const Json::Value& value = point[name];
  return value.isNumeric() ? static_cast<int>(value.asDouble()) : 0;
}

std::unique_ptr<IShape> LineOf(const Json::Value& shape) {
  const Json::Value& start = shape["start"];
  const Json::Value& end = shape["end"];
  if (!start.isObject() || !end.isObject() || !shape["color"].isString()) return nullptr;
  auto line = std::make_unique<CLineShape>();
  line->SetColor(ColorOf(shape["color"]));
  line->SetWidth(WidthOf(shape));
  line->AddPoint(POINT{Coordinate(start, "x"), Coordinate(start, "y")});
  line->AddPoint(POINT{Coordinate(end, "x"), Coordinate(end, "y")});
  return line;
}

std::unique_ptr<IShape> ArcOf(const Json::Value& shape) {
  const Json::Value& start = shape["start"];
  const Json::Value& end = shape["end"];
  // Unlike a line, an arc is accepted without a colour; ColorOf then supplies the near-black.
  if (!start.isObject() || !end.isObject()) return nullptr;
  auto arc = std::make_unique<CArcShape>();
  arc->SetColor(ColorOf(shape["color"]));
  arc->SetWidth(WidthOf(shape));
  // The corners are stored as sent: an end to the left of the start gives a box whose left is
  // greater than its right.
  arc->m_rcBox = RECT{Coordinate(start, "x"), Coordinate(start, "y"), Coordinate(end, "x"), Coordinate(end, "y")};
  const double startAngle = shape["start_angle"].isNumeric() ? shape["start_angle"].asDouble() : 0.0;
  const double sweepAngle = shape["sweep_angle"].isNumeric() ? shape["sweep_angle"].asDouble() : 0.0;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"draw arc: StartAngle:%.2f SweepAngle:%.2f", startAngle, sweepAngle);
  // The shape holds whole degrees: 45.75 is logged as 45.75 but kept as 45.
  arc->m_nStartAngle = static_cast<int>(startAngle);
  arc->m_nSweepAngle = static_cast<int>(sweepAngle);
  return arc;
}

std::string PenAnswer(uint32_t color, int width) {
  char hex[16];
  // Pads to six digits, so 0xFF is written "#0000ff"; a colour with its top byte set takes eight,
  // which still fits the buffer.
  std::snprintf(hex, sizeof hex, "#%06x", color);
  Json::Value answer(Json::objectValue);
  answer["color"] = hex;
  answer["width"] = width;
  return Json::StyledWriter().write(answer);
}

}  // namespace

std::string CScreenInstrumentUI::ApplyDrawSetting(const std::string& eventName, const std::string& json) {
  Json::Value root;
  // The object test must come before the lookups below, which jsoncpp refuses on an array or a
  // plain value.
  if (!Json::Reader().parse(json, root) || !root.isObject()) return kEmptyAnswer;
  CBlackBoarderUI* board = CBlackBoarderUI::Existing();
  CExternPanelManager& panels = CExternPanelManager::GetInstance();
  const bool boardOnTop = board && IsBlackboardOnTop();
  if (eventName == "drawsetting") {
    if (boardOnTop) return PenAnswer(board->m_dwPenColor, board->m_nPenWidth);
    const uint32_t panel = panels.m_dwPenColor;
    // The panel's colour has its first and third bytes exchanged for the answer, 0x112233 becoming
    // "#332211"; the board's colour above goes out as it is held.
    return PenAnswer(((panel & 0xFF) << 16) | (panel & 0xFF00FF00) | ((panel >> 16) & 0xFF), panels.m_nPenWidth);
  }
  const Json::Value& request = root["request_shape"];
  const Json::Value& shape = root["shape"];
  if (!request.isString() || !shape.isObject()) return kEmptyAnswer;
  std::string kind = request.asString();
  // The kind is matched without regard to case. The unsigned char parameter keeps bytes above 127
  // from reaching tolower as negative values, which it does not allow.
  std::ranges::transform(kind, kind.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::unique_ptr<IShape> drawn = kind == "line" ? LineOf(shape) : kind == "arc" ? ArcOf(shape) : nullptr;
  if (!drawn) return kEmptyAnswer;
  if (boardOnTop) {
    board->AddShapeToCurrentPage(std::move(drawn));
  } else {
    panels.AddShape(std::move(drawn));
  }
  return kEmptyAnswer;
}
