#include "cloud/search/search_suggestions.h"

#include "cloud/cloud_request.h"
#include "cloud/decode/list_answer.h"
#include "cloud/platform_host_settings.h"
#include "cloud/service_request.h"
#include "core/text/string_convert.h"
#include "platform/win/debug_output.h"

uint32_t ZVCloudSearchGet(const CHttpDelegateBase& completion, const std::wstring& path, void* listener) {
  const std::wstring& host = PlatformHosts().searchHost;
  return QueueServiceRequest({host, path, MakeSearchHeaders(L"GET", path), L"GET", ""}, completion, true, listener);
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
