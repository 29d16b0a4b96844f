#include "cloud/download/content_file_operations.h"

#include <json/json.h>

#include "cloud/platform_host_settings.h"
#include "cloud/service_request.h"
#include "cloud/statistics/compact_json.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

constexpr size_t kAddressLimit = 1023;
constexpr wchar_t kJsonContent[] = L"Content-Type: application/json";

std::wstring Component(const std::wstring& text) { return UrlEncodeComponent(WideToUtf8(text)); }

// Every segment encoded, the separators kept.
std::wstring EncodedPath(const std::wstring& path) {
  std::wstring encoded;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find(L'/', start);
    encoded += Component(path.substr(start, slash - start));
    if (slash == std::wstring::npos) {
      return encoded;
    }
    encoded += L'/';
    start = slash + 1;
  }
}

uint32_t Queue(const std::wstring& host, const std::wstring& path, const std::wstring& method, std::string body,
               const CHttpDelegateBase& completion, void* listener) {
  if (path.size() > kAddressLimit) {
    return 0;
  }
  // Each of these either asks for a content-service session or carries one in its address.
  return QueueServiceRequest({host, path, kJsonContent, method, std::move(body), true}, completion, true, listener);
}

}  // namespace

uint32_t ZVCloudRequestVisitorSession(const CHttpDelegateBase& completion, const std::wstring& path, void* listener) {
  Json::Value body(Json::objectValue);
  body["path"] = WideToUtf8(path);
  return Queue(PlatformHosts().searchHost, L"/v0.1/visitor/fsession", L"POST", CompactJsonLine(body), completion,
               listener);
}

uint32_t ZVCloudDeleteStaticFile(const CHttpDelegateBase& completion, const std::wstring& path,
                                 const std::wstring& session, void* listener) {
  return Queue(PlatformHosts().csHost, L"/v0.1/static/" + EncodedPath(path) + L"?session=" + Component(session),
               L"DELETE", "", completion, listener);
}

uint32_t ZVCloudRenameDentry(const CHttpDelegateBase& completion, const std::wstring& path,
                             const std::wstring& newName, const std::wstring& session, void* listener) {
  Json::Value body(Json::objectValue);
  body["path"] = WideToUtf8(path);
  body["name"] = WideToUtf8(newName);
  return Queue(PlatformHosts().csHost, L"/v0.1/dentries/actions/rename?session=" + Component(session), L"PUT",
               CompactJsonLine(body), completion, listener);
}
