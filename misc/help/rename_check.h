// What the rename dialog makes of the typed text: refused with the text id
// to show (empty, a character no file name may hold, only blanks), or the
// new name with its surrounding spaces removed and whether it differs from
// the current one (case counts).
#pragma once

#include <string>

struct SRenameCheck {
  int refusalText = 0;  // 0: accepted
  std::wstring name;
  bool changed = false;
};

inline constexpr int kRenameEmptyText = 102000;
inline constexpr int kRenameBadCharacterText = 102001;
inline constexpr int kRenameBlankText = 102002;

SRenameCheck CheckNewName(const std::wstring& typed, const std::wstring& current);
