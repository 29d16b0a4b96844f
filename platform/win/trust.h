// Whether a program file may run, in the shape of the signature check. This
// platform has no code signatures to check, so trust is a list: a file is
// trusted only when the SHA-256 of its whole content is one of the lines of
// the trust list (lower-case hexadecimal digests, one a line), a file the
// setting names. No list is named by default, so nothing is trusted until
// one is. The file is read at each check, so a program changed after it was
// listed is refused. Any thread may call it.
#pragma once

#include <string>

#include "platform/win/guid.h"
#include "platform/win/win_types.h"

inline constexpr LONG TRUST_E_NOSIGNATURE = static_cast<LONG>(0x800B0100);
inline constexpr LONG TRUST_E_SUBJECT_NOT_TRUSTED = static_cast<LONG>(0x800B0004);
inline constexpr LONG TRUST_E_PROVIDER_UNKNOWN = static_cast<LONG>(0x800B0001);
inline constexpr DWORD WTD_UI_NONE = 2;
inline constexpr DWORD WTD_REVOKE_NONE = 0;
inline constexpr DWORD WTD_CHOICE_FILE = 1;
inline constexpr DWORD WTD_STATEACTION_VERIFY = 1;

// The generic verify action, the only one the check knows.
extern const GUID WINTRUST_ACTION_GENERIC_VERIFY_V2;

struct WINTRUST_FILE_INFO {
  DWORD cbStruct = sizeof(WINTRUST_FILE_INFO);
  const wchar_t* pcwszFilePath = nullptr;
};

struct WINTRUST_DATA {
  DWORD cbStruct = sizeof(WINTRUST_DATA);
  DWORD dwUIChoice = WTD_UI_NONE;
  DWORD fdwRevocationChecks = WTD_REVOKE_NONE;
  DWORD dwUnionChoice = WTD_CHOICE_FILE;
  WINTRUST_FILE_INFO* pFile = nullptr;
  DWORD dwStateAction = WTD_STATEACTION_VERIFY;
};

// 0 when the file named by data (a WINTRUST_DATA of a file) is trusted;
// TRUST_E_NOSIGNATURE when it is not listed or cannot be read;
// TRUST_E_PROVIDER_UNKNOWN for another action or a record of another shape.
LONG WinVerifyTrust(HWND window, const GUID* action, void* data);

namespace orva::win {

// The trust list; empty (the default) trusts nothing.
void SetTrustListPath(std::wstring path);
// The lower-case hexadecimal SHA-256 of the file's content; empty when it cannot be read.
std::string FileSha256(const std::wstring& path);

}  // namespace orva::win
