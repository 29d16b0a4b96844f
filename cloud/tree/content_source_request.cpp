#include "cloud/tree/content_source_request.h"

#include "app/settings/app_settings.h"
#include "cloud/cloud_request_list.h"
#include "cloud/service_request.h"
#include "core/log/log.h"

uint32_t ZVCloudVexaDownload(const CHttpDelegateBase& completion, void* listener, const std::wstring& path,
                             bool handOver) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ZVCloudVexaDownload Url:%s", path.c_str());
  const std::wstring host = GetAppSettings()->ReadString(setting::kContentSourceHost);
  if (host.empty() || CCloudRequestList::GetInstance()->Engine() == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ZVCloudVexaDownload: no content-source host is set");
    return 0;
  }
  return QueueServiceRequest({host, path, L"Content-Type: application/json", L"GET", ""}, completion, handOver,
                             listener);
}

std::wstring GetVexaClassifyIndexPath() { return L"/index.php?c=lessons_classify&a=index"; }

std::wstring GetVexaMaterialIndexPath() { return L"/index.php?c=lessons_material&a=index"; }
