#include "account/login/login_name.h"

#include <regex>
#include <vector>

#include "account/login/text_pieces.h"

namespace {

bool IsDottedDomain(const std::wstring& text) {
  static const std::wregex kDomain(L"^[a-zA-Z0-9_-]+(\\.[a-zA-Z0-9_-]+)+$");
  return std::regex_match(text, kDomain);
}

}  // namespace

SLoginName SplitLoginName(const std::wstring& typed) {
  std::vector<std::wstring> pieces = AllPiecesBetween(typed, L'@');
  if (pieces.size() == 2 && !IsDottedDomain(pieces[1])) return {pieces[0], pieces[1]};
  return {typed, L""};
}

std::wstring SavedLoginName(const std::wstring& loginName, const std::wstring& orgName) {
  return orgName.empty() ? loginName : loginName + L"@" + orgName;
}
