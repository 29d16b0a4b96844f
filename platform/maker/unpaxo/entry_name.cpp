#include "platform/maker/unpaxo/entry_name.h"

namespace orva::unpaxo {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool StartsWithDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

}  // namespace

std::optional<std::string> ConfinedEntryPath(std::string_view name) {
  if (name.empty() || IsSeparator(name.front()) || StartsWithDrive(name) ||
      name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string confined;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      if (!confined.empty()) confined += '/';
      confined += part;
    }
    start = end + 1;
  }
  if (confined.empty()) return std::nullopt;
  return confined;
}

}  // namespace orva::unpaxo
