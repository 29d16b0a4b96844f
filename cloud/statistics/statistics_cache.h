// The records that cannot be sent when they are made (the program's exit):
// one file per record in Setting\Statistics\ under the program folder, named
// from the local time as MMDDhhmmss.txt and holding the request body exactly.
// A second record in the same second replaces the first. Files are written
// through a temporary name, so a reader never sees half a record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

std::wstring StatisticsCacheFolder();
// "MMDDhhmmss.txt" of the local time at `now` (seconds since 1970).
std::wstring StatisticsCacheFileName(int64_t now);

// False, with a line in the log, when the file cannot be written (the record is lost).
bool CacheStatisticsRecord(const std::string& body, int64_t now);
// Hands every cached body to send, oldest name first, and deletes each file
// whose body send reports queued; the others stay for the next start.
void ResendCachedStatisticsRecords(const std::function<bool(const std::string& body)>& send);
