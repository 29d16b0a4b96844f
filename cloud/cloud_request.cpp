#include "cloud/cloud_request.h"

#include <json/json.h>

#include "cloud/archive/zv_cloud_question_manager.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/platform_host_settings.h"
#include "cloud/respack/zv_cloud_res_pack_manager.h"
#include "cloud/service_request.h"
#include "cloud/statistics/statistics_host.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "net/http_task_manager.h"

namespace {

const wchar_t kJsonTypeLine[] = L"Content-Type: application/json";

ICloudUser* User() { return CCloudRequestList::GetInstance()->User(); }
bool IsSignedIn() { return User() != nullptr && User()->UserId() != 0; }

std::wstring ApiKeyLine() { return L"bsyskey: " + PlatformHosts().apiKey + L"\r\n"; }

// Signing inputs in the system code page, as the administration and search
// services check them.
std::wstring MacHeaderAnsi(const std::wstring& method, const std::wstring& path, const std::wstring& host) {
  if (User() == nullptr) {
    return {};
  }
  return Utf8ToWide(User()->MakeAuthorizationHeader(WideToAnsi(host), WideToAnsi(path), WideToAnsi(method)));
}

}  // namespace

int ZVCloudInitialize(CHttpTaskManager* engine, ICloudUser* user) {
  CCloudRequestList::GetInstance()->Attach(engine, user);
  engine->SetPolicy(CCloudRequestList::GetInstance());
  LoadPlatformHostSettings();
  engine->SetReplyLimit(ApiReplyLimitBytes());
  InstallMissingResourceReporter();
  CZVCloudQuestionManager::GetInstance()->Start();
  CZVCloudCoursewareObjectsManager::GetInstance()->Start();
  CZVCloudResPackManager::GetInstance()->Start();
  return 1;
}

std::wstring MakeLifecycleHeaders(const std::wstring& extraHeaders, const std::wstring& method,
                                  const std::wstring& path) {
  std::wstring headers = extraHeaders.empty() ? std::wstring() : extraHeaders + L"\r\n";
  headers += ApiKeyLine();
  if (IsSignedIn()) {
    headers += Utf8ToWide(
        User()->MakeAuthorizationHeader(WideToUtf8(PlatformHosts().lcHost), WideToUtf8(path), WideToUtf8(method)));
  } else {
    const std::wstring token = User() != nullptr ? User()->GetLCBearerToken() : std::wstring();
    headers += L"Authorization: Bearer \"" + token + L"\"";
  }
  return headers;
}

uint32_t ZVCloudDownload(std::wstring path, const CHttpDelegateBase& completion, void* listener, bool handOver) {
  CHttpDelegateStatic none(nullptr);
  return ZVCloudDownloadWithProgress(none, std::move(path), completion, listener, handOver);
}

uint32_t ZVCloudDownloadWithProgress(const CHttpDelegateBase& data, std::wstring path,
                                     const CHttpDelegateBase& completion, void* listener, bool handOver) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ZVCloudDownload Url:%ls", path.c_str());
  return QueueServiceRequest({PlatformHosts().lcHost, path, MakeLifecycleHeaders(L"", L"GET", path), L"GET", ""},
                             completion, handOver, listener, &data);
}

uint32_t ZVCloudDownloadEx(void* listener, const std::wstring& path, const std::wstring& extraHeaders,
                           const std::wstring& method, const std::string& body, const CHttpDelegateBase& completion) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ZVCloudDownloadEx Url:%ls", path.c_str());
  return QueueServiceRequest(
      {PlatformHosts().lcHost, path, MakeLifecycleHeaders(extraHeaders, method, path), method, body}, completion, true,
      listener);
}

uint32_t ZVCloudGetJson(const CHttpDelegateBase& completion, const std::wstring& path) {
  const std::wstring& host = PlatformHosts().adminHost;
  const std::wstring headers = std::wstring(kJsonTypeLine) + L"\r\n" + MacHeaderAnsi(L"GET", path, host);
  return QueueServiceRequest({host, path, headers, L"GET", ""}, completion, true, nullptr);
}

uint32_t ZVCloudSearchPost(const std::wstring& path, const std::wstring& searchKey,
                           const CHttpDelegateBase& completion) {
  const std::wstring& host = PlatformHosts().searchHost;
  Json::Value body(Json::objectValue);
  body["key"] = WideToUtf8(searchKey);
  body["os_type"] = 4;
  Json::StreamWriterBuilder compact;
  compact["indentation"] = "";
  return QueueServiceRequest({host, path, MakeSearchHeaders(L"POST", path), L"POST", Json::writeString(compact, body)},
                             completion, true, nullptr);
}

std::wstring MakeSearchHeaders(const std::wstring& method, const std::wstring& path) {
  return std::wstring(kJsonTypeLine) + L"\r\n" +
         (IsSignedIn() ? MacHeaderAnsi(method, path, PlatformHosts().searchHost)
                       : L"orgname: " + PlatformHosts().visitorOrgName);
}
