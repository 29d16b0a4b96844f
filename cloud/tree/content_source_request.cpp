#include "cloud/tree/content_source_request.h"

#include "app/settings/app_settings.h"
#include "cloud/cloud_request_list.h"
#include "core/log/log.h"
#include "net/http_task_manager.h"

namespace {

constexpr int kPlainHttpPort = 80;

}  // namespace

uint32_t ZVCloudVexaDownload(const CHttpDelegateBase& completion, void* listener, const std::wstring& path,
                             bool handOver) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ZVCloudVexaDownload Url:%s", path.c_str());
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  const std::wstring host = GetAppSettings()->ReadString(setting::kContentSourceHost);
  if (engine == nullptr || host.empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ZVCloudVexaDownload: no content-source host is set");
    return 0;
  }
  CHttpDelegateStatic none(nullptr);
  return engine->AddTask(host, path, L"Content-Type: application/json", L"GET", "", kPlainHttpPort, completion, none,
                         none, handOver, false, 0, listener);
}

std::wstring GetVexaClassifyIndexPath() { return L"/index.php?c=lessons_classify&a=index"; }

std::wstring GetVexaMaterialIndexPath() { return L"/index.php?c=lessons_material&a=index"; }
