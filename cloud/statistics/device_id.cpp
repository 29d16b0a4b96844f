#include "cloud/statistics/device_id.h"

#include "app/settings/app_settings.h"
#include "core/log/log.h"
#include "core/system/system_information.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"

namespace {

std::wstring InstallationKey() {
  const std::wstring stored = GetAppSettings()->ReadString(setting::kStatisticsKey);
  if (!stored.empty()) {
    return stored;
  }
  const std::wstring created = Utf8ToWide(NewGuidBraced());
  if (!created.empty() && !GetAppSettings()->WriteString(setting::kStatisticsKey, created)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Statistics key not stored; this start uses %ls",
             created.c_str());
  }
  return created;
}

}  // namespace

std::wstring StatisticsDeviceId(const std::vector<SAdapterInfo>& adapters) {
  std::string mac = MacAddressOf(adapters);
  const std::vector<AdapterEntry> physical = SelectPhysicalAdapters(adapters);
  if (!physical.empty()) {
    mac = physical.front().second;
  }
  return mac.empty() ? InstallationKey() : Utf8ToWide(mac);
}
