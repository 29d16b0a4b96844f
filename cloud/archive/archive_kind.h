// What differs between the two archive managers, as data: the resource kind
// handed to the cache download, the poll interval of the worker, and the
// platform paths of the archive state and of the packing request.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct SArchiveKind {
  int32_t resourceKind;
  std::chrono::milliseconds pollInterval;
  std::wstring (*archiveInfoPath)(const std::wstring& guid, int32_t userNumber);
  std::wstring (*archivePath)(const std::wstring& guid, int32_t userNumber);
};

extern const SArchiveKind kQuestionArchives;
extern const SArchiveKind kCoursewareObjectArchives;
