// The program's command line: two arguments select AMR mode (file, action),
// four select line mode (name, a, b, c; c = 0 is the send pairing), anything
// else means the program has nothing to do. The arguments arrive already
// split, one per slot, and are never split again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ZVLineWin {

inline constexpr int kModeAmrPlay = 1;
inline constexpr int kModeAmrRecord = 2;
inline constexpr int kModeLineSend = 3;
inline constexpr int kModeLineReceive = 4;

struct SonmeshCommandLine {
  enum class Kind { None, Amr, Line } kind = Kind::None;
  // AMR mode.
  std::filesystem::path amrFile;
  int amrAction = 0;
  // Line mode.
  std::string name;
  int a = 0;
  uint32_t b = 0;
  uint32_t c = 0;

  int Mode() const;
};

// Decimal as a wide stream reads it: leading white space skipped, reading stops
// at the first character that cannot continue the number; nullopt when the text
// does not begin with a number or the number leaves the signed 32-bit range.
std::optional<int32_t> ReadLeadingInteger(const std::string& text);

// arguments excludes the program's own path.
SonmeshCommandLine ParseSonmeshCommandLine(const std::vector<std::string>& arguments);

}  // namespace ZVLineWin
