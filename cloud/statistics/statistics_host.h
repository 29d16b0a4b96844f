// Requests to the usage-statistics service: the event records of CStatistics
// and the decoders' missing-resource reports. Both are plain POST bodies on
// port 80 without headers of their own (the engine adds its form content
// type), sent through the engine the cloud layer was initialised with; the
// replies are never examined. Any thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

inline constexpr wchar_t kStatisticsEventPath[] = L"/Orvaneppt/pptEvent.php";
inline constexpr wchar_t kMissingResourcePath[] = L"/Orvaneppt/resourceMissing.php";

// The task id, 0 when there is no engine or nothing was queued.
uint32_t PostToStatisticsHost(const std::wstring& path, const std::string& body, const CHttpDelegateBase& completion,
                              bool handOver);

// Sends one report body (as the decoders build it) and forgets it.
void SendMissingResourceReport(const std::string& body);
// Makes the courseware decoders report through SendMissingResourceReport.
void InstallMissingResourceReporter();
