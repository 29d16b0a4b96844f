#include "account/login/account_name_rules.h"

#include <regex>

EAccountNameCheck CheckAccountName(const std::wstring& name) {
  static const std::wregex kDigits(L"^\\d+$");
  static const std::wregex kMobile(L"^1[34578]\\d{9}$");
  static const std::wregex kEmail(L"^[a-zA-Z0-9_-]+@[a-zA-Z0-9_-]+(\\.[a-zA-Z0-9_-]+)+$");
  if (name.empty()) return EAccountNameCheck::kEmpty;
  if (std::regex_match(name, kDigits)) {
    return std::regex_match(name, kMobile) ? EAccountNameCheck::kValid : EAccountNameCheck::kBadPhoneNumber;
  }
  return std::regex_match(name, kEmail) ? EAccountNameCheck::kValid : EAccountNameCheck::kBadEmailAddress;
}
