#include "app/skin/split_text.h"

std::vector<std::string> SplitText(const std::string& text, const std::string& delimiters) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  for (size_t at = text.find_first_of(delimiters); at != std::string::npos; at = text.find_first_of(delimiters, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}
