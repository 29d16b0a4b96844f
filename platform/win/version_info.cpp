#include "platform/win/version_info.h"

#include <mutex>

namespace {

struct SVersion {
  DWORD major, minor, build;
};
std::mutex g_lock;
SVersion g_version{10, 0, 19045};

}  // namespace

BOOL GetVersionEx(OSVERSIONINFOW* info) {
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) return FALSE;
  SVersion version;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    version = g_version;
  }
  info->dwMajorVersion = version.major;
  info->dwMinorVersion = version.minor;
  info->dwBuildNumber = version.build;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  info->szCSDVersion[0] = L'\0';
  return TRUE;
}

namespace orva::win {

void SetReportedVersion(DWORD major, DWORD minor, DWORD build) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_version = SVersion{major, minor, build};
}

}  // namespace orva::win
