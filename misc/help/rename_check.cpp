#include "misc/help/rename_check.h"

#include "core/text/string_util.h"

namespace {

constexpr wchar_t kRefusedCharacters[] = L"\\/\":*?<>|\t";

}  // namespace

SRenameCheck CheckNewName(const std::wstring& typed, const std::wstring& current) {
  SRenameCheck check;
  if (typed.empty()) {
    check.refusalText = kRenameEmptyText;
    return check;
  }
  std::wstring candidate = typed;
  TrimSpaces(candidate);
  if (candidate.find_first_of(kRefusedCharacters) != std::wstring::npos) {
    check.refusalText = kRenameBadCharacterText;
  } else if (candidate.empty()) {
    check.refusalText = kRenameBlankText;
  } else {
    check.name = candidate;
    check.changed = candidate != current;
  }
  return check;
}
