/*
 * Turns stroke points into JSON text and back. The two directions are not mirror images: writing
 * scales pixels to the view, while reading returns the numbers as sent and leaves the scaling to
 * the caller.
 */
#include "classroom/ink/brush_batch.h"

#include <json/json.h>

#include <memory>

namespace {

bool IsMarker(POINT p) {
  return (p.x == kBatchStrokeStart.x && p.y == kBatchStrokeStart.y) ||
         (p.x == kBatchStrokeEnd.x && p.y == kBatchStrokeEnd.y);
}

int TenThousandths(int pixels, int length) {
  // Adding a half before the cast rounds to the nearest: pixel 2 of 3 gives 6667.17 and is written
  // as 6667.
  return static_cast<int>(static_cast<float>(static_cast<double>(pixels) / length) * 10000 + 0.5f);
}

int IntegerMember(const Json::Value& object, const char* name) {
  // Looking up a const value gives null for a missing name and for a null element, so a null
  // element reads as the point (0, 0).
  const Json::Value& member = object[name];
  return member.isInt() ? member.asInt() : 0;
}

}  // namespace

std::string WriteBrushBatch(const std::vector<POINT>& points, int viewWidth, int viewHeight) {
  Json::Value batch(Json::arrayValue);
  for (POINT p : points) {
    Json::Value item(Json::objectValue);
    // A view without a size would mean dividing by zero, so its points pass unscaled.
    const bool marker = IsMarker(p) || viewWidth <= 0 || viewHeight <= 0;
    item["x"] = marker ? p.x : TenThousandths(p.x, viewWidth);
    item["y"] = marker ? p.y : TenThousandths(p.y, viewHeight);
    batch.append(item);
  }
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, batch);
}

std::optional<std::vector<POINT>> ReadBrushBatch(const std::string& text) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
  if (!root.isNull() && !root.isArray()) return std::nullopt;
  std::vector<POINT> points;
  for (const Json::Value& item : root) {
    if (points.size() >= kBatchPoints) break;
    if (!item.isObject() && !item.isNull()) continue;
    points.push_back(POINT{IntegerMember(item, "x"), IntegerMember(item, "y")});
  }
  return points;
}
