#include "account/login/text_pieces.h"

std::vector<std::wstring> AllPiecesBetween(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::wstring::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}
