#include "cloud/platform_host_settings.h"

#include <utility>

#include "app/settings/app_settings.h"
#include "net/transfer_bounds.h"

SPlatformHosts& PlatformHosts() {
  static SPlatformHosts hosts;
  return hosts;
}

void LoadPlatformHostSettings() {
  static const std::pair<const SSettingKey*, std::wstring SPlatformHosts::*> kKeys[] = {
      {&setting::kLCHost, &SPlatformHosts::lcHost},
      {&setting::kCDNCSHost, &SPlatformHosts::cdnCsHost},
      {&setting::kCSHost, &SPlatformHosts::csHost},
      {&setting::kUCHost, &SPlatformHosts::ucHost},
      {&setting::kOrvashowHost, &SPlatformHosts::orvashowHost},
      {&setting::kUserHost, &SPlatformHosts::userHost},
      {&setting::kAdminHost, &SPlatformHosts::adminHost},
      {&setting::kHomeworkHost, &SPlatformHosts::homeworkHost},
      {&setting::kUserCenterOrg, &SPlatformHosts::userCenterOrg},
      {&setting::kSSOHost, &SPlatformHosts::ssoHost},
      {&setting::kHomeworkAssignments, &SPlatformHosts::homeworkAssignments},
      {&setting::kLibraryHost, &SPlatformHosts::libraryHost},
      {&setting::kSearchHost, &SPlatformHosts::searchHost},
      {&setting::kStatisticsHost, &SPlatformHosts::statisticsHost},
      {&setting::kFontCountHost, &SPlatformHosts::fontCountHost},
      {&setting::kPlatformApiKey, &SPlatformHosts::apiKey},
      {&setting::kVisitorOrgName, &SPlatformHosts::visitorOrgName},
  };
  SPlatformHosts& hosts = PlatformHosts();
  for (const auto& [key, field] : kKeys) {
    hosts.*field = GetAppSettings()->ReadString(*key);
  }
}

uint64_t ApiReplyLimitBytes() {
  const int mebibytes = GetAppSettings()->ReadInt(setting::kApiReplyLimitMiB);
  return mebibytes < 1 ? kDefaultReplyLimit : static_cast<uint64_t>(mebibytes) << 20;
}
