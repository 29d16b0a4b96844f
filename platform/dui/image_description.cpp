#include "platform/dui/image_description.h"

#include "platform/dui/attribute_values.h"

namespace DuiLib {

namespace {

// Splits "key='value' key2='value2'" into pairs; false on an unclosed quote.
template <class Visit>
bool ForEachPair(std::wstring_view text, Visit visit) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == L' ') ++i;
    size_t eq = text.find(L'=', i);
    if (eq == std::wstring_view::npos) return i == text.size();
    std::wstring_view key = text.substr(i, eq - i);
    while (!key.empty() && key.back() == L' ') key.remove_suffix(1);
    size_t open = eq + 1;
    if (open >= text.size() || (text[open] != L'\'' && text[open] != L'"')) return false;
    size_t close = text.find(text[open], open + 1);
    if (close == std::wstring_view::npos) return false;
    if (!visit(key, text.substr(open + 1, close - open - 1))) return false;
    i = close + 1;
  }
  return true;
}

}  // namespace

std::optional<TDrawInfo> ParseImageDescription(std::wstring_view description) {
  TDrawInfo info;
  if (description.find(L'=') == std::wstring_view::npos) {
    info.sFile = description;
    return info.sFile.empty() ? std::nullopt : std::optional(info);
  }
  bool ok = ForEachPair(description, [&info](std::wstring_view key, std::wstring_view value) {
    if (key == L"file") {
      info.sFile = value;
    } else if (key == L"source" || key == L"dest" || key == L"corner") {
      std::optional<RECT> rect = ParseRect(value);
      if (!rect) return false;
      if (key == L"source") info.rcSource = rect;
      if (key == L"dest") info.rcDest = rect;
      if (key == L"corner") info.rcCorner = *rect;
    } else if (key == L"fade") {
      std::optional<long> fade = ParseInt(value);
      if (!fade || *fade < 0 || *fade > 255) return false;
      info.uFade = static_cast<BYTE>(*fade);
    } else if (key == L"xtiled") {
      info.bTiledX = ParseBool(value);
    } else if (key == L"ytiled") {
      info.bTiledY = ParseBool(value);
    }
    return true;
  });
  if (!ok || info.sFile.empty()) return std::nullopt;
  return info;
}

}  // namespace DuiLib
