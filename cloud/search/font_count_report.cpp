#include "cloud/search/font_count_report.h"

#include <json/json.h>

#include "cloud/platform_host_settings.h"
#include "cloud/service_request.h"
#include "cloud/statistics/compact_json.h"
#include "core/text/string_convert.h"

uint32_t ReportFontName(const CHttpDelegateBase& completion, const std::wstring& path, const std::wstring& fontName,
                        void* listener) {
  Json::Value body(Json::objectValue);
  body["fontname"] = WideToUtf8(fontName);
  return QueueServiceRequest(
      {PlatformHosts().fontCountHost, path, L"Content-Type: application/json", L"POST", CompactJsonLine(body)},
      completion, true, listener);
}
