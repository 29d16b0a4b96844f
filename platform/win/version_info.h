// The operating system's version as Win32 code asks for it. This machine is
// not Windows, so the version is the one of the Windows the program's
// choices were made for: 10.0 (build 19045) on the NT platform, which tests
// may replace to see the older branches.
#pragma once

#include "platform/win/win_types.h"

inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  wchar_t szCSDVersion[128] = {};
};

// FALSE when the record's size field is not set.
BOOL GetVersionEx(OSVERSIONINFOW* info);

// The record VerifyVersionInfoW compares against; the reported Windows has no service pack.
struct OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  wchar_t szCSDVersion[128] = {};
  WORD wServicePackMajor = 0;
  WORD wServicePackMinor = 0;
  WORD wSuiteMask = 0;
  unsigned char wProductType = 0;
  unsigned char wReserved = 0;
};

inline constexpr DWORD VER_MINORVERSION = 0x0000001;
inline constexpr DWORD VER_MAJORVERSION = 0x0000002;
inline constexpr DWORD VER_BUILDNUMBER = 0x0000004;
inline constexpr DWORD VER_SERVICEPACKMINOR = 0x0000010;
inline constexpr DWORD VER_SERVICEPACKMAJOR = 0x0000020;
inline constexpr unsigned char VER_EQUAL = 1;
inline constexpr unsigned char VER_GREATER = 2;
inline constexpr unsigned char VER_GREATER_EQUAL = 3;
inline constexpr unsigned char VER_LESS = 4;
inline constexpr unsigned char VER_LESS_EQUAL = 5;
inline constexpr DWORD ERROR_OLD_WIN_VERSION = 1150;

// Three bits of condition per field, in the order of the field masks above.
unsigned long long VerSetConditionMask(unsigned long long mask, DWORD field, unsigned char condition);
// TRUE when the reported version meets every asked field. Major, minor and
// service-pack major compare as one version, most significant first, as the
// system's do; build and service-pack minor on their own. FALSE with
// ERROR_OLD_WIN_VERSION when it does not.
BOOL VerifyVersionInfoW(OSVERSIONINFOEXW* info, DWORD fields, unsigned long long conditions);

namespace orva::win {
void SetReportedVersion(DWORD major, DWORD minor, DWORD build);
}  // namespace orva::win
