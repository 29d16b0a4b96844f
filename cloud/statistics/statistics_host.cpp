#include "cloud/statistics/statistics_host.h"

#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/platform_host_settings.h"
#include "cloud/service_request.h"

uint32_t PostToStatisticsHost(const std::wstring& path, const std::string& body, const CHttpDelegateBase& completion,
                              bool handOver) {
  return QueueServiceRequest({PlatformHosts().statisticsHost, path, L"", L"POST", body}, completion, handOver, nullptr);
}

void SendMissingResourceReport(const std::string& body) {
  CHttpDelegateStatic storage(nullptr);
  PostToStatisticsHost(kMissingResourcePath, body, MakeNullHttpDelegate(storage), false);
}

void InstallMissingResourceReporter() { SetMissingResourceReporter(&SendMissingResourceReport); }
