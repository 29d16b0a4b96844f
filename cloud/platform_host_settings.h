// The service hosts of the teaching-resource platform, read once at start-up
// from Setting\Config.ini [EduPlatformSetting], and the request values that
// used to be built in (the API key, the visitor organisation), now settings
// with the same defaults.
#pragma once

#include <cstdint>
#include <string>

#include "app/settings/setting_keys.h"

namespace setting {
inline constexpr SSettingKey kPlatformApiKey{L"EduPlatformSetting", L"ApiKey", L"9b1c7e35-d8f2-4a60-b3e9-5c07a1d4f286"};
inline constexpr SSettingKey kVisitorOrgName{L"EduPlatformSetting", L"VisitorOrgName", L"SLA_CGA_HUY_FYBR"};
// The largest service answer held whole, in MiB (files stream to disk instead).
inline constexpr SSettingKey kApiReplyLimitMiB{L"EduPlatformSetting", L"ApiReplyLimitMiB", L"64"};
}  // namespace setting

struct SPlatformHosts {
  std::wstring lcHost;
  std::wstring cdnCsHost;
  std::wstring csHost;
  std::wstring ucHost;
  std::wstring orvashowHost;
  std::wstring userHost;
  std::wstring adminHost;
  std::wstring homeworkHost;
  std::wstring userCenterOrg;
  std::wstring ssoHost;
  std::wstring homeworkAssignments;
  std::wstring libraryHost;
  std::wstring searchHost;
  std::wstring statisticsHost;
  std::wstring fontCountHost;
  std::wstring apiKey;
  std::wstring visitorOrgName;
};

// Written only by LoadPlatformHostSettings, before any request.
SPlatformHosts& PlatformHosts();
void LoadPlatformHostSettings();
// The engine's bound on a held answer from the setting; a missing or non-positive value keeps the default.
uint64_t ApiReplyLimitBytes();
