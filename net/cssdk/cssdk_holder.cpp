/*
 * Fills a new SDK instance from two configured addresses and publishes it in the global only once
 * it is complete, so an exception on the way is logged and leaves the global untouched.
 */
#include "net/cssdk/cssdk_holder.h"

#include <exception>

#include "app/settings/app_settings.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"

httplib::ScopedObject<cssdk::Instance> g_cssdkInstance;

bool CreateCssdkInstance() {
  try {
    httplib::ScopedObject<cssdk::Instance> instance(new cssdk::Instance);
    const std::string base = WideToUtf8(GetAppSettings()->ReadString(setting::kContentServiceBase));
    const std::string cdn = WideToUtf8(GetAppSettings()->ReadString(setting::kContentServiceCdnBase));
    // Slots 1 and 3 get the same address, so StartNextChunk finds them equal and asks for
    // 102400-byte ranges.
    instance->baseUrls = {base, cdn, base, cdn};
    g_cssdkInstance = instance;
    return true;
  } catch (const std::exception& error) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"content-service SDK not started: %hs", error.what());
    return false;
  }
}

void ReleaseCssdkInstance() { g_cssdkInstance.reset(); }

std::string VisitorSessionUrl() {
  return WideToUtf8(GetAppSettings()->ReadString(setting::kVisitorSessionBase)) + "/v0.1/visitor/fsession";
}

void CommonCallback::OnResponse(const httplib::HttpRequest::Result& result) {
  m_result = result;
  // The answer is stored first, so OnSuccess can already read it through GetResult.
  if (Finish()) {
    OnSuccess();
  }
}
