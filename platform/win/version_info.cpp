#include "platform/win/version_info.h"

#include <array>
#include <mutex>

#include "platform/win/last_error.h"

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

namespace {

// A field's place in the condition mask.
int ConditionSlot(DWORD field) {
  for (int slot = 0; slot < 8; ++slot) {
    if (field == (1u << slot)) return slot;
  }
  return -1;
}

unsigned char ConditionOf(unsigned long long conditions, DWORD field) {
  const int slot = ConditionSlot(field);
  return slot < 0 ? 0 : static_cast<unsigned char>((conditions >> (3 * slot)) & 7);
}

bool Meets(int compared, unsigned char condition) {
  switch (condition) {
    case VER_EQUAL: return compared == 0;
    case VER_GREATER: return compared > 0;
    case VER_GREATER_EQUAL: return compared >= 0;
    case VER_LESS: return compared < 0;
    case VER_LESS_EQUAL: return compared <= 0;
    default: return false;
  }
}

int Compare(DWORD have, DWORD want) { return have < want ? -1 : (have > want ? 1 : 0); }

}  // namespace

unsigned long long VerSetConditionMask(unsigned long long mask, DWORD field, unsigned char condition) {
  const int slot = ConditionSlot(field);
  if (slot < 0) return mask;
  mask &= ~(7ull << (3 * slot));
  return mask | (static_cast<unsigned long long>(condition & 7) << (3 * slot));
}

BOOL VerifyVersionInfoW(OSVERSIONINFOEXW* info, DWORD fields, unsigned long long conditions) {
  if (!info || fields == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SVersion version;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    version = g_version;
  }
  // The version fields asked form one number: the first field that differs decides, under its own condition.
  const std::array<std::pair<DWORD, int>, 3> ranked{{{VER_MAJORVERSION, Compare(version.major, info->dwMajorVersion)},
                                                     {VER_MINORVERSION, Compare(version.minor, info->dwMinorVersion)},
                                                     {VER_SERVICEPACKMAJOR, Compare(0, info->wServicePackMajor)}}};
  bool met = true;
  unsigned char lastCondition = 0;
  bool decided = false;
  for (const auto& [field, compared] : ranked) {
    if (!(fields & field)) continue;
    lastCondition = ConditionOf(conditions, field);
    if (compared != 0) {
      met = Meets(compared, lastCondition);
      decided = true;
      break;
    }
  }
  if (!decided && lastCondition != 0) met = Meets(0, lastCondition);
  if (met && (fields & VER_BUILDNUMBER))
    met = Meets(Compare(version.build, info->dwBuildNumber), ConditionOf(conditions, VER_BUILDNUMBER));
  if (met && (fields & VER_SERVICEPACKMINOR))
    met = Meets(Compare(0, info->wServicePackMinor), ConditionOf(conditions, VER_SERVICEPACKMINOR));
  if (!met) SetLastError(ERROR_OLD_WIN_VERSION);
  return met ? TRUE : FALSE;
}

namespace orva::win {

void SetReportedVersion(DWORD major, DWORD minor, DWORD build) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_version = SVersion{major, minor, build};
}

}  // namespace orva::win
