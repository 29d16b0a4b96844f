/*
 * Looks everything up in the constant kind table or computes it from the arguments, keeping no
 * state between calls. Captions are fetched anew on each call, so a search by name compares
 * against the language loaded at that moment.
 */
#include "classroom/toolbar/instrument_kinds.h"

#include <json/json.h>

#include "core/text/string_convert.h"
#include "platform/dui/language.h"

std::wstring InstrumentCaption(int kind) {
  // The range tests stand before the table lookup, so -1 or 9 gives an empty caption instead of
  // reading outside the table.
  if (kind < 0 || kind >= kInstrumentKinds || kInstrumentKindTable[kind].textId == 0) return {};
  return DuiLib::CLanguage::GetText(kInstrumentKindTable[kind].textId).GetData();
}

int InstrumentIndexByName(const std::wstring& name) {
  for (int kind = 0; kind < kInstrumentKinds; ++kind) {
    if (InstrumentCaption(kind) == name) return kind;
  }
  return -1;
}

SInstrumentLayout InstrumentLayoutFor(int monitorHeight) {
  // A height of exactly 768 still gets the smaller layout; 769 is the first to get the larger.
  if (monitorHeight > 768) return {696, 76, 44, 0, 140000};
  return {500, 60, 34, 0, 120000};
}

std::wstring ToolbarPosJson(const SColumnPlace& left, const SColumnPlace& right) {
  Json::Value place(Json::objectValue);
  // Both columns write the same keys, so if both are visible the right column's values are the
  // ones that remain.
  auto write = [&place](const char* direction, const RECT& rect) {
    place["direction"] = direction;
    place["left"] = rect.left;
    place["top"] = rect.top;
    place["width"] = rect.right - rect.left;
    place["height"] = rect.bottom - rect.top;
  };
  if (left.visible) write("left", left.rect);
  if (right.visible) write("right", right.rect);
  if (!left.visible && !right.visible) return {};
  return Utf8ToWide(Json::StyledWriter().write(place));
}
