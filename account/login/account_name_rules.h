// What the registration and recovery panes accept as an account name: a
// mobile number (eleven digits, 1 and then 3, 4, 5, 7 or 8) when the name is
// all digits, otherwise an e-mail address with a dotted domain.
#pragma once

#include <string>

enum class EAccountNameCheck { kValid, kEmpty, kBadPhoneNumber, kBadEmailAddress };

EAccountNameCheck CheckAccountName(const std::wstring& name);
