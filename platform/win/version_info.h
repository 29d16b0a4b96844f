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

namespace orva::win {
void SetReportedVersion(DWORD major, DWORD minor, DWORD build);
}  // namespace orva::win
