#include "cloud/search/search_suggestions.h"

#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/decode/list_answer.h"
#include "cloud/platform_host_settings.h"
#include "cloud/statistics/plain_request.h"
#include "core/text/string_convert.h"
#include "platform/win/debug_output.h"

namespace {

constexpr wchar_t kJsonTypeLine[] = L"Content-Type: application/json\r\n";

std::wstring SuggestionHeaders(const std::wstring& host, const std::wstring& path) {
  const ICloudUser* user = CCloudRequestList::GetInstance()->User();
  if (user == nullptr || user->UserId() == 0) {
    return kJsonTypeLine + (L"orgname: " + PlatformHosts().visitorOrgName);
  }
  // The search service checks the signature over the system code page's bytes.
  return kJsonTypeLine + Utf8ToWide(user->MakeAuthorizationHeader(WideToAnsi(host), WideToAnsi(path), "GET"));
}

}  // namespace

uint32_t ZVCloudSearchGet(const CHttpDelegateBase& completion, const std::wstring& path, void* listener) {
  const std::wstring& host = PlatformHosts().searchHost;
  return QueuePlainRequest({host, path, SuggestionHeaders(host, path), L"GET", ""}, completion, true, listener);
}

bool ParseSearchResult(const char* reply, int length, std::vector<std::wstring>& keys, CByteStream* stream) {
  Json::Value root;
  if (stream == nullptr || !ParseBoundedJson(reply, length, root)) {
    return false;
  }
  const Json::Value& countValue = MemberAt(root, {"count"});
  if (!IsJsonInteger(countValue)) {
    return false;
  }
  const int32_t count = countValue.asInt();
  if (count == 0) {
    OutputDebugStringW(L"My:服务器返回数据数量为0");
    return false;
  }
  stream->WriteInt(count);
  // Items past the end of the array count as items without a key, so the
  // walk stops at whichever of the count and the array ends first.
  const Json::Value& items = MemberAt(root, {"items"});
  const int64_t present = items.isArray() ? items.size() : 0;
  for (int64_t i = 0; i < present && i < count; ++i) {
    const Json::Value& item = items[static_cast<Json::ArrayIndex>(i)];
    if (MemberAt(item, {"key"}).isString()) {
      const std::wstring key = TextAt(item, {"key"});
      stream->WriteWString(key);
      keys.push_back(key);
    }
  }
  stream->position = 0;
  return true;
}
