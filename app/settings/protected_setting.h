// Credentials kept in Config.ini: protected for the current user and
// base64-coded, so that the file never holds them in the clear.
#pragma once

#include <optional>
#include <string>

// Empty text stays empty; nothing when protection fails.
std::optional<std::wstring> ProtectSettingValue(const std::wstring& plain);
// The plain text of a protected value; nothing when stored is not one (an
// older file's plain value, or data of another user).
std::optional<std::wstring> UnprotectSettingValue(const std::wstring& stored);
// Whether stored has the protected form, even when it no longer opens (another
// user's data, or a key that was replaced): such a value is no plain one.
bool IsProtectedSettingValue(const std::wstring& stored);
