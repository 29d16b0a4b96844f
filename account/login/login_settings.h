// Settings of the login pane beside the code that reads them.
#pragma once

#include "app/settings/setting_keys.h"

namespace setting {
// The service that keeps each account's last course selection (plain HTTP, port 80).
inline constexpr SSettingKey kChapterHost{L"EduPlatformSetting", L"ChapterHost", L"chapter.orvashow.example"};
}  // namespace setting
