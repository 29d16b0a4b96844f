#include "cloud/statistics/statistics_cache.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"

std::wstring StatisticsCacheFolder() { return ProgramPath(L"Setting\\Statistics"); }

std::wstring StatisticsCacheFileName(int64_t now) {
  const std::time_t time = static_cast<std::time_t>(now);
  std::tm local{};
  localtime_r(&time, &local);
  wchar_t name[32] = {};
  std::wcsftime(name, sizeof name / sizeof name[0], L"%m%d%H%M%S.txt", &local);
  return name;
}

bool CacheStatisticsRecord(const std::string& body, int64_t now) {
  const std::wstring path = JoinPath(StatisticsCacheFolder(), StatisticsCacheFileName(now));
  if (!WriteBinaryFile(path, body.data(), body.size())) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Statistics record not cached: %ls", path.c_str());
    return false;
  }
  return true;
}

void ResendCachedStatisticsRecords(const std::function<bool(const std::string& body)>& send) {
  std::vector<std::wstring> files;
  ListFilesInFolder(files, StatisticsCacheFolder(), L"txt");
  std::sort(files.begin(), files.end());
  for (const std::wstring& file : files) {
    if (send(ReadWholeFile(file, true))) {
      DeleteFileByPath(file);
    }
  }
}
