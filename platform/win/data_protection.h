// Protecting secrets for the current user, shaped like the system's data
// protection calls: what one of the user's processes protects, any of them
// can unprotect, and nobody without the user's key can.
//
// The key is 32 random bytes in a file only the user may read (mode 0600):
// ORVASHOW_USER_KEY names it, else $XDG_CONFIG_HOME/orvashow/user.key, else
// ~/.config/orvashow/user.key; with none of them (no home) nothing is
// protected or opened. It is made on first use, and a key file that is not
// the user's own or that others may read is refused. Protected data are
// AES-256-GCM: a format mark, a fresh 12-byte nonce, the 16-byte tag and the
// cipher text; the optional entropy is bound in as associated data, so it
// must match on the way back. Altered or truncated data, another key or
// other entropy are refused with ERROR_INVALID_DATA. The description is not
// kept. Output blobs are LocalAlloc'd: free pbData with LocalFree.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/win/win_types.h"

struct DATA_BLOB {
  DWORD cbData = 0;
  BYTE* pbData = nullptr;
};

inline constexpr DWORD CRYPTPROTECT_UI_FORBIDDEN = 0x1;
inline constexpr DWORD CRYPTPROTECT_LOCAL_MACHINE = 0x4;

BOOL CryptProtectData(DATA_BLOB* dataIn, const wchar_t* description, DATA_BLOB* entropy, void* reserved,
                      void* prompt, DWORD flags, DATA_BLOB* dataOut);
BOOL CryptUnprotectData(DATA_BLOB* dataIn, wchar_t** description, DATA_BLOB* entropy, void* reserved, void* prompt,
                        DWORD flags, DATA_BLOB* dataOut);

namespace orva::win {

// The same protection for callers that hold bytes rather than blobs; null
// with the last error set on failure.
std::optional<std::vector<uint8_t>> ProtectForUser(std::span<const uint8_t> plain, std::span<const uint8_t> entropy);
std::optional<std::vector<uint8_t>> UnprotectForUser(std::span<const uint8_t> protectedData,
                                                     std::span<const uint8_t> entropy);
// Whether bytes have the form of protected data (the format mark and a whole
// header), whatever key protected them.
bool IsProtectedData(std::span<const uint8_t> bytes);

}  // namespace orva::win
