/*
 * Turns the font list text into a map from font name to joined file names, and splits such an
 * entry again. Both directions cut at commas through SplitAtCommas.
 */
#include "misc/fonts/common_font_list.h"

namespace {

// Keeps empty fields: "a,,b" gives three.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> fields;
  size_t from = 0;
  while (true) {
    const size_t comma = text.find(',', from);
    fields.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) return fields;
    from = comma + 1;
  }
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

std::optional<CommonFontList> ParseCommonFontList(const std::string& text) {
  CommonFontList fonts;
  bool anyLine = false;
  size_t from = 0;
  for (size_t feed = text.find('\n'); feed != std::string::npos; from = feed + 1, feed = text.find('\n', from)) {
    const std::string line = text.substr(from, feed - from);
    if (line.empty()) continue;
    // Set before the line is checked, so text with only malformed lines gives an empty map, not
    // nullopt.
    anyLine = true;
    const std::vector<std::string> fields = SplitAtCommas(line);
    if (fields.size() < 3 || !IsPlainFileName(fields[0])) continue;
    std::string& files = fonts[fields[1]];
    // Lines "a.ttf,Song,x" and "b.ttf,Song,x" give Song the entry "a.ttf,b.ttf".
    files += files.empty() ? fields[0] : "," + fields[0];
  }
  if (!anyLine) return std::nullopt;
  return fonts;
}

std::vector<std::string> SplitFontFiles(const std::string& entry) {
  if (entry.empty()) return {};
  return SplitAtCommas(entry);
}
