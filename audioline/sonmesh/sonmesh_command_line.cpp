#include "audioline/sonmesh/sonmesh_command_line.h"

#include <cctype>
#include <limits>

namespace ZVLineWin {

int SonmeshCommandLine::Mode() const {
  switch (kind) {
    case Kind::Amr:
      return amrAction;
    case Kind::Line:
      return c == 0 ? kModeLineSend : kModeLineReceive;
    case Kind::None:
      break;
  }
  return 0;
}

std::optional<int32_t> ReadLeadingInteger(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
    ++at;
  }
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) {
    return std::nullopt;
  }
  int64_t value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
      return std::nullopt;
    }
  }
  value = negative ? -value : value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

SonmeshCommandLine ParseSonmeshCommandLine(const std::vector<std::string>& arguments) {
  SonmeshCommandLine line;
  if (arguments.size() == 2) {
    std::optional<int32_t> action = ReadLeadingInteger(arguments[1]);
    line.kind = SonmeshCommandLine::Kind::Amr;
    line.amrFile = arguments[0];
    line.amrAction = action.value_or(0);
  } else if (arguments.size() == 4) {
    std::optional<int32_t> a = ReadLeadingInteger(arguments[1]);
    std::optional<int32_t> b = ReadLeadingInteger(arguments[2]);
    std::optional<int32_t> c = ReadLeadingInteger(arguments[3]);
    // A value that is no number would read as 0 and quietly open the
    // microphone toward the live stream; such a line is refused instead.
    if (!a || !b || !c) {
      return line;
    }
    line.kind = SonmeshCommandLine::Kind::Line;
    line.name = arguments[0];
    line.a = *a;
    line.b = static_cast<uint32_t>(*b);
    line.c = static_cast<uint32_t>(*c);
  }
  return line;
}

}  // namespace ZVLineWin
